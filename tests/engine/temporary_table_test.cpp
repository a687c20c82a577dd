// Global temporary tables: one definition kept in the schema for every connection, rows private to
// the connection that wrote them and gone with it, constraints and transactions as for any table.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "engine_fixture.h"
#include "temporary_table_cases.h"

namespace kavro::engine_tests {
namespace {

class TemporaryTable : public EngineTest {
  protected:
    TemporaryTable() { exec(kCreate); }

    static void put(Connection& c, const std::string& name, double order) {
        c.execute("INSERT INTO kavro.hand_over (name, c_value, n_value) VALUES (:n, :v, :o)",
                  {{"n", name}, {"v", "value of " + name}, {"o", order}});
    }
    static std::vector<Row> names(Connection& c) {
        return rows(c, "SELECT name FROM kavro.hand_over ORDER BY n_value");
    }
    Connection& other() { return open(admin_, password_); }
};

TEST_F(TemporaryTable, RowsBelongToTheConnectionThatWroteThem) {
    Connection& second = other();
    put(db(), "LANGUAGE", 1);
    put(db(), "COMPANY", 2);
    EXPECT_EQ(names(db()), (std::vector<Row>{{Value("LANGUAGE")}, {Value("COMPANY")}}));
    EXPECT_TRUE(names(second).empty());
    // The same key on another connection is another row, not a duplicate.
    put(second, "LANGUAGE", 7);
    EXPECT_EQ(scalar(second, "SELECT n_value FROM kavro.hand_over WHERE name = 'LANGUAGE'"),
              Value(7.0));
    EXPECT_EQ(value("SELECT n_value FROM kavro.hand_over WHERE name = 'LANGUAGE'"), Value(1.0));
    // Deleting everything on one connection leaves the other's rows alone.
    second.execute("DELETE kavro.hand_over");
    EXPECT_EQ(names(db()).size(), 2u);
}

TEST_F(TemporaryTable, ConstraintsHoldWithinAConnection) {
    put(db(), "LANGUAGE", 1);
    EXPECT_EQ(failureOf([&] { put(db(), "LANGUAGE", 2); }).code, 1);
    EXPECT_EQ(
        failureOf([&] { exec("INSERT INTO kavro.hand_over (c_value) VALUES ('no name')"); }).code,
        1400);
    EXPECT_EQ(failureOf([&] { exec("UPDATE kavro.hand_over SET name = NULL"); }).code, 1400);
    // The failed statements changed nothing.
    EXPECT_EQ(query("SELECT name, c_value, n_value FROM kavro.hand_over"),
              (std::vector<Row>{{Value("LANGUAGE"), Value("value of LANGUAGE"), Value(1.0)}}));
    // NUMBER columns keep numbers, as in any table.
    exec("UPDATE kavro.hand_over SET n_value = '12' WHERE name = 'LANGUAGE'");
    EXPECT_EQ(value("SELECT n_value + 1 FROM kavro.hand_over"), Value(13.0));
}

TEST_F(TemporaryTable, RowsGoWhenTheirConnectionCloses) {
    Connection& writer = other();
    put(writer, "LANGUAGE", 1);
    engine::closeDatabase(writer);
    Connection& next = other();
    EXPECT_TRUE(names(next).empty());
    put(next, "LANGUAGE", 1);  // no leftover to collide with
    EXPECT_EQ(names(next).size(), 1u);
}

TEST_F(TemporaryTable, TheDefinitionLastsAndIsShared) {
    Connection& openedBefore = other();
    put(openedBefore, "A", 1);
    EXPECT_EQ(names(openedBefore).size(), 1u);
    // A connection made after every other closed still finds the table.
    engine::closeDatabase(openedBefore);
    Connection& later = other();
    put(later, "B", 2);
    EXPECT_EQ(names(later), (std::vector<Row>{{Value("B")}}));
    // Dropped by one connection, it is gone for all.
    exec("DROP TABLE kavro.hand_over");
    EXPECT_EQ(failureOf([&] { names(later); }).code, 942);
    EXPECT_EQ(failureOf([&] { names(db()); }).code, 942);
    exec(kCreate);
    EXPECT_TRUE(names(db()).empty());
    put(db(), "B", 1);
}

// SQLite re-reads a schema after any connection changed a definition in it, and connects its
// tables anew: the rows must still be there.
TEST_F(TemporaryTable, RowsOutliveOtherDefinitionsChanging) {
    put(db(), "LANGUAGE", 1);
    Connection& second = other();
    second.execute("CREATE TABLE kavro.unrelated (x NUMBER)");
    second.execute("CREATE GLOBAL TEMPORARY TABLE kavro.another (x NUMBER)");
    EXPECT_EQ(names(db()), (std::vector<Row>{{Value("LANGUAGE")}}));
    second.execute("DROP TABLE kavro.unrelated");
    exec("CREATE VIEW kavro.v AS SELECT name FROM kavro.hand_over");
    EXPECT_EQ(names(db()), (std::vector<Row>{{Value("LANGUAGE")}}));
    EXPECT_EQ(failureOf([&] { put(db(), "LANGUAGE", 2); }).code, 1);
}

TEST_F(TemporaryTable, TransactionsAndBlocksUndoTheirRows) {
    put(db(), "KEPT", 1);
    {
        engine::Transaction transaction(db());
        put(db(), "UNDONE", 2);
        exec("UPDATE kavro.hand_over SET c_value = 'changed' WHERE name = 'KEPT'");
        EXPECT_EQ(names(db()).size(), 2u);
    }  // rolled back
    EXPECT_EQ(query("SELECT name, c_value FROM kavro.hand_over"),
              (std::vector<Row>{{Value("KEPT"), Value("value of KEPT")}}));

    // A block is one unit: its failing step undoes the steps before it.
    EXPECT_EQ(failureOf([&] {
                  exec(
                      "BEGIN INSERT INTO kavro.hand_over (name) VALUES ('IN BLOCK'); "
                      "INSERT INTO kavro.hand_over (name) VALUES ('KEPT'); END;");
              }).code,
              1);
    EXPECT_EQ(names(db()), (std::vector<Row>{{Value("KEPT")}}));

    // Inside a transaction, a statement that fails half-way takes back its own rows only.
    engine::Transaction transaction(db());
    put(db(), "FIRST", 3);
    EXPECT_EQ(failureOf([&] {
                  exec(
                      "INSERT INTO kavro.hand_over (name, n_value) "
                      "SELECT 'NEW', 4 FROM dual UNION ALL SELECT 'KEPT', 5 FROM dual");
              }).code,
              1);
    transaction.commit();
    EXPECT_EQ(names(db()), (std::vector<Row>{{Value("KEPT")}, {Value("FIRST")}}));
}

TEST_F(TemporaryTable, OnCommitDeleteRowsKeepsRowsForTheirTransaction) {
    exec(
        "CREATE GLOBAL TEMPORARY TABLE kavro.scratch (id NUMBER PRIMARY KEY) "
        "ON COMMIT DELETE ROWS");
    {
        engine::Transaction transaction(db());
        exec("INSERT INTO kavro.scratch VALUES (1)");
        exec("INSERT INTO kavro.scratch VALUES (2)");
        EXPECT_EQ(value("SELECT count(*) FROM kavro.scratch"), Value(2.0));
        transaction.commit();
    }
    EXPECT_EQ(value("SELECT count(*) FROM kavro.scratch"), Value(0.0));
    // Without a transaction each statement commits, as Oracle's autocommit does.
    exec("INSERT INTO kavro.scratch VALUES (3)");
    EXPECT_EQ(value("SELECT count(*) FROM kavro.scratch"), Value(0.0));
    // Oracle's default is DELETE ROWS.
    exec("CREATE GLOBAL TEMPORARY TABLE kavro.scratch2 (id NUMBER)");
    exec("INSERT INTO kavro.scratch2 VALUES (1)");
    EXPECT_EQ(value("SELECT count(*) FROM kavro.scratch2"), Value(0.0));
}

TEST_F(TemporaryTable, JoinsViewsAndRoutinesReadIt) {
    exec("CREATE TABLE kavro.parameter_kind (name VARCHAR2(30) PRIMARY KEY, kind VARCHAR2(10))");
    exec("INSERT INTO kavro.parameter_kind VALUES ('LANGUAGE', 'number')");
    exec("INSERT INTO kavro.parameter_kind VALUES ('USER NAME', 'text')");
    put(db(), "LANGUAGE", 1);
    put(db(), "USER NAME", 2);
    put(db(), "EXTRA", 3);
    EXPECT_EQ(query("SELECT h.name, k.kind FROM kavro.hand_over h, kavro.parameter_kind k "
                    "WHERE k.name (+) = h.name ORDER BY h.n_value"),
              (std::vector<Row>{{Value("LANGUAGE"), Value("number")},
                                {Value("USER NAME"), Value("text")},
                                {Value("EXTRA"), Value()}}));
    EXPECT_EQ(query("SELECT k.kind FROM kavro.parameter_kind k WHERE k.name IN "
                    "(SELECT name FROM kavro.hand_over WHERE n_value > 1)"),
              (std::vector<Row>{{Value("text")}}));

    exec("CREATE VIEW kavro.numbered AS SELECT name FROM kavro.hand_over WHERE n_value <= 2");
    db().createRoutine("KAVRO.HAND_OVER_VALUE", "FUNCTION", {"P_NAME"},
                       "SELECT c_value FROM kavro.hand_over WHERE name = :p_name");
    db().createRoutine("KAVRO.CLEAR_HAND_OVER", "PROCEDURE", {},
                       "DELETE kavro.hand_over WHERE name LIKE 'E%'");
    Connection& second = other();
    put(second, "LANGUAGE", 9);
    second.execute("UPDATE kavro.hand_over SET c_value = 'theirs'");
    EXPECT_EQ(value("SELECT kavro.hand_over_value('LANGUAGE') FROM dual"),
              Value("value of LANGUAGE"));
    EXPECT_EQ(scalar(second, "SELECT kavro.hand_over_value('LANGUAGE') FROM dual"),
              Value("theirs"));
    EXPECT_EQ(value("SELECT count(*) FROM kavro.numbered"), Value(2.0));
    exec("BEGIN KAVRO.CLEAR_HAND_OVER; END;");
    EXPECT_EQ(names(db()).size(), 2u);
    EXPECT_EQ(names(second).size(), 1u);
}

TEST_F(TemporaryTable, WhatItCannotHaveIsRefusedClearly) {
    // The answers both databases give, then the embedded engine's own.
    auto cases = temporaryTableRefusals();
    cases.insert(cases.end(),
                 {
                     {"CREATE GLOBAL TEMPORARY TABLE dual (x NUMBER)", 955},
                     {"ALTER TABLE kavro.hand_over ADD (extra NUMBER)", 14451},
                     {"CREATE INDEX kavro.hand_over_value ON kavro.hand_over (c_value)", 14451},
                 });
    for (const auto& c : cases) {
        EXPECT_EQ(failureOf([&] { exec(c.sql); }).code, c.code) << c.sql;
    }
    // A rename is taken, and the table keeps working under its new name.
    put(db(), "A", 1);
    exec("ALTER TABLE kavro.hand_over RENAME TO hand_over_2");
    EXPECT_EQ(value("SELECT name FROM kavro.hand_over_2"), Value("A"));
    EXPECT_EQ(failureOf([&] { exec("INSERT INTO kavro.hand_over_2 (name) VALUES ('A')"); }).message,
              "ORA-00001: unique constraint (HAND_OVER_2.NAME) violated");
}

// The bytes of every file of the database folder.
std::string folderBytes(const std::filesystem::path& dir) {
    std::string all;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return all;
}

TEST_F(TemporaryTable, RowsNeverReachTheFiles) {
    const std::string marker = "MARKER-" + randomText(16);
    exec("INSERT INTO kavro.hand_over (name, c_value) VALUES ('M', :v)", {{"v", marker}});
    {
        engine::Transaction transaction(db());
        exec("UPDATE kavro.hand_over SET n_value = 1");
        transaction.commit();
    }
    EXPECT_EQ(folderBytes(folder_.path()).find(marker), std::string::npos);
    // A SQLite tool opening the schema file finds the definition but no way to rows.
    sqlite3* raw = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2((folder_.path() / "kavro.db").c_str(), &raw, SQLITE_OPEN_READONLY, nullptr),
        SQLITE_OK);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> tool(raw, sqlite3_close);
    sqlite3_stmt* definition = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT sql FROM sqlite_master WHERE name = 'HAND_OVER'", -1,
                                 &definition, nullptr),
              SQLITE_OK);
    EXPECT_EQ(sqlite3_step(definition), SQLITE_ROW);
    sqlite3_finalize(definition);
    char* message = nullptr;
    EXPECT_NE(sqlite3_exec(raw, "SELECT * FROM HAND_OVER", nullptr, nullptr, &message), SQLITE_OK);
    EXPECT_NE(std::string(message ? message : "").find("no such module"), std::string::npos);
    sqlite3_free(message);
}

// Defining and dropping these tables takes the same rights as any table: the schema's owner or
// the administrator, and nobody else in `main`, where a table would shadow names for everyone.
TEST_F(TemporaryTable, OnlyTheSchemasOwnerDefinesAndDropsThem) {
    const std::string clerkPassword = randomText(16);
    exec("CREATE USER clerk IDENTIFIED BY \"" + clerkPassword + "\"");
    exec("GRANT ALL ON kavro.hand_over TO clerk");
    const std::string ownerPassword = randomText(16);
    exec("CREATE USER kavro_fin IDENTIFIED BY \"" + ownerPassword + "\"");
    Connection& clerk = open("CLERK", clerkPassword);
    Connection& owner = open("KAVRO_FIN", ownerPassword);
    const auto code = [](Connection& c, const std::string& sql) {
        return failureOf([&] { c.execute(sql); }).code;
    };
    const auto create = [](const std::string& table) {
        return "CREATE GLOBAL TEMPORARY TABLE " + table +
               " (name VARCHAR2(30)) ON COMMIT PRESERVE ROWS";
    };
    for (const std::string& sql :
         {create("kavro.shadow"), create("kavro_fin.shadow"), create("hand_over"),
          std::string("DROP TABLE kavro.hand_over")}) {
        EXPECT_EQ(code(clerk, sql), 1031) << sql;
    }
    EXPECT_EQ(code(owner, create("hand_over")), 1031);
    EXPECT_EQ(code(owner, "DROP TABLE kavro.hand_over"), 1031);
    EXPECT_EQ(code(owner, create("kavro_fin.own")), 0);
    EXPECT_EQ(code(owner, "DROP TABLE kavro_fin.own"), 0);
    // The table the clerk could not drop still serves it and everyone else.
    put(clerk, "LANGUAGE", 1);
    EXPECT_EQ(names(clerk).size(), 1u);
    put(db(), "LANGUAGE", 1);
    EXPECT_EQ(value("SELECT count(*) FROM kavro.hand_over"), Value(1.0));
}

// A process killed while it holds rows leaves nothing that a later connection meets.
TEST_F(TemporaryTable, AKilledWriterLeavesNothing) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            Connection& c = engine::openDatabase(dir(), admin_, password_);
            put(c, "LANGUAGE", 1);
            engine::Transaction open(c);
            put(c, "IN TRANSACTION", 2);
            ::raise(SIGKILL);
        } catch (...) {
        }
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    Connection& next = other();
    EXPECT_TRUE(names(next).empty());
    put(next, "LANGUAGE", 1);
    put(next, "IN TRANSACTION", 2);
    EXPECT_EQ(names(next).size(), 2u);
}

}  // namespace
}  // namespace kavro::engine_tests
