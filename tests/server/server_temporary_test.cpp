// Global temporary tables and the session state on a server: one definition for every session,
// rows private to the session that wrote them, Oracle's grants on the table, ON COMMIT DELETE ROWS,
// and the rows of sessions that ended removed at the next logon.
#include "server_fixture.h"
#include "temporary_table_cases.h"

namespace kavro::engine_tests {
namespace {

// The rows' table behind kavro.hand_over, as the server account reads it.
constexpr const char* kRowsTable = "\"KAVRO_ORA\".\"KAVRO.HAND_OVER\"";

// An engine connection closed when it goes.
class Opened {
  public:
    explicit Opened(Connection& c) : c_(&c) {}
    ~Opened() { close(); }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;
    Connection& operator*() const { return *c_; }
    void close() {
        if (c_) {
            engine::closeDatabase(*c_);
            c_ = nullptr;
        }
    }

  private:
    Connection* c_;
};

// The tables are defined by the database's administrator (the server account, which owns the
// support schema the rows live in); the test's user is granted what each case needs.
class ServerTemporaryTable : public ServerTest {
  protected:
    ServerTemporaryTable() {
        grantSchema(role());
        admin_ = std::make_unique<Opened>(adminConnection());
        (**admin_).execute(kCreate);
    }

    std::string role() const { return engine::upperName(user()); }
    Connection& admin() { return **admin_; }
    Connection& adminConnection() {
        return engine::openDatabase(uri(), "\"" + test::PgTestDatabase::adminUser() + "\"",
                                    test::PgTestDatabase::adminPassword());
    }
    void grantSchema(const std::string& role) {
        serverExec("GRANT USAGE ON SCHEMA \"KAVRO\" TO \"" + role + "\"");
    }
    void grant(const std::string& what, const std::string& role) {
        serverExec("GRANT " + what + " ON \"KAVRO\".\"HAND_OVER\" TO \"" + role + "\"");
    }

    static void put(Connection& c, const std::string& name, double order) {
        c.execute("INSERT INTO kavro.hand_over (name, c_value, n_value) VALUES (:n, :v, :o)",
                  {{"n", name}, {"v", "value of " + name}, {"o", order}});
    }
    static std::vector<Row> names(Connection& c) {
        return rows(c, "SELECT name FROM kavro.hand_over ORDER BY n_value");
    }
    // Every session's rows, as they lie in the rows' table.
    std::string allRows() { return serverText(std::string("SELECT count(*) FROM ") + kRowsTable); }
    // Waits until the server has ended the backend of the session that wrote `name`.
    void waitForEndOfWriterOf(const std::string& name) {
        const std::string pid =
            serverText(std::string("SELECT split_part(kavro_session_id, '.', 1) FROM ") +
                       kRowsTable + " WHERE \"NAME\" = '" + name + "'");
        serverExec(
            "DO $$ BEGIN FOR i IN 1 .. 2000 LOOP PERFORM pg_stat_clear_snapshot(); "
            "EXIT WHEN NOT EXISTS (SELECT 1 FROM pg_stat_activity WHERE pid = " +
            pid + "); PERFORM pg_sleep(0.005); END LOOP; END $$");
    }

  private:
    std::unique_ptr<Opened> admin_;
};

TEST_F(ServerTemporaryTable, RowsBelongToTheSessionThatWroteThem) {
    grant("SELECT, INSERT, UPDATE, DELETE", role());
    Connection& second = open();
    put(db(), "LANGUAGE", 1);
    put(db(), "COMPANY", 2);
    EXPECT_EQ(names(db()), (std::vector<Row>{{Value("LANGUAGE")}, {Value("COMPANY")}}));
    // Committed (each statement outside a transaction commits), and still never another's.
    EXPECT_TRUE(names(second).empty());
    EXPECT_TRUE(names(admin()).empty());
    // The same key in another session is another row, not a duplicate.
    put(second, "LANGUAGE", 7);
    EXPECT_EQ(scalar(second, "SELECT n_value FROM kavro.hand_over WHERE name = 'LANGUAGE'"),
              Value(7.0));
    EXPECT_EQ(value("SELECT n_value FROM kavro.hand_over WHERE name = 'LANGUAGE'"), Value(1.0));
    EXPECT_EQ(allRows(), "3");
    // Updating and deleting everything in one session leaves the other's rows alone.
    second.execute("UPDATE kavro.hand_over SET c_value = 'theirs'");
    EXPECT_EQ(value("SELECT c_value FROM kavro.hand_over WHERE name = 'LANGUAGE'"),
              Value("value of LANGUAGE"));
    second.execute("DELETE kavro.hand_over");
    EXPECT_EQ(names(db()).size(), 2u);
    EXPECT_EQ(allRows(), "2");
}

TEST_F(ServerTemporaryTable, OracleColumnsKeysAndChecksHoldPerSession) {
    grant("SELECT, INSERT, UPDATE, DELETE", role());
    put(db(), "LANGUAGE", 1);
    // SELECT * shows the definition's columns only.
    engine::Cursor all(db(), "SELECT * FROM kavro.hand_over");
    all.execute();
    std::vector<std::string> columns;
    for (const auto& column : all.columns()) {
        columns.push_back(column.name);
    }
    EXPECT_EQ(columns, (std::vector<std::string>{"NAME", "C_VALUE", "N_VALUE"}));
    const auto duplicate = failureOf([&] { put(db(), "LANGUAGE", 2); });
    EXPECT_EQ(duplicate.message, "ORA-00001: unique constraint (KAVRO.PK_HAND_OVER) violated");
    const auto noName =
        failureOf([&] { exec("INSERT INTO kavro.hand_over (c_value) VALUES ('no name')"); });
    EXPECT_EQ(noName.message,
              "ORA-01400: cannot insert NULL into (\"KAVRO\".\"HAND_OVER\".\"NAME\")");
    EXPECT_EQ(failureOf([&] { exec("UPDATE kavro.hand_over SET name = NULL"); }).code, 1400);
    EXPECT_EQ(query("SELECT name, c_value, n_value FROM kavro.hand_over"),
              (std::vector<Row>{{Value("LANGUAGE"), Value("value of LANGUAGE"), Value(1.0)}}));
    // A key written on its column holds per session too.
    admin().execute(
        "CREATE GLOBAL TEMPORARY TABLE kavro.codes (code VARCHAR2(5) CONSTRAINT codes_pk "
        "PRIMARY KEY, n NUMBER UNIQUE CHECK (n > 0)) ON COMMIT PRESERVE ROWS");
    serverExec("GRANT INSERT ON \"KAVRO\".\"CODES\" TO \"" + role() + "\"");
    exec("INSERT INTO kavro.codes VALUES ('A', 1)");
    admin().execute("INSERT INTO kavro.codes VALUES ('A', 1)");
    EXPECT_EQ(failureOf([&] { exec("INSERT INTO kavro.codes VALUES ('A', 2)"); }).code, 1);
    EXPECT_EQ(failureOf([&] { exec("INSERT INTO kavro.codes VALUES ('B', 1)"); }).code, 1);
    EXPECT_EQ(failureOf([&] { exec("INSERT INTO kavro.codes VALUES ('C', 0)"); }).code, 2290);
}

TEST_F(ServerTemporaryTable, WhatItCannotHaveIsRefusedAsEmbedded) {
    for (const auto& c : temporaryTableRefusals()) {
        EXPECT_EQ(failureOf([&] { admin().execute(c.sql); }).code, c.code) << c.sql;
    }
    // Defining one takes the support schema's rights: the administrator's.
    EXPECT_EQ(failureOf([&] {
                  exec("CREATE GLOBAL TEMPORARY TABLE own (x NUMBER) ON COMMIT PRESERVE ROWS");
              }).code,
              1031);
}

TEST_F(ServerTemporaryTable, OnCommitDeleteRowsEndsWithTheTransaction) {
    admin().execute(
        "CREATE GLOBAL TEMPORARY TABLE kavro.scratch (id NUMBER PRIMARY KEY) "
        "ON COMMIT DELETE ROWS");
    serverExec("GRANT SELECT, INSERT ON \"KAVRO\".\"SCRATCH\" TO \"" + role() + "\"");
    const auto count = [](Connection& c) {
        return scalar(c, "SELECT count(*) FROM kavro.scratch");
    };
    {
        engine::Transaction mine(db());
        engine::Transaction theirs(admin());
        exec("INSERT INTO kavro.scratch VALUES (1)");
        exec("INSERT INTO kavro.scratch VALUES (2)");
        admin().execute("INSERT INTO kavro.scratch VALUES (1)");
        EXPECT_EQ(count(db()), Value(2.0));
        mine.commit();
        EXPECT_EQ(count(db()), Value(0.0));
        // Another session's commit took its own rows only.
        EXPECT_EQ(count(admin()), Value(1.0));
    }  // rolled back
    EXPECT_EQ(count(admin()), Value(0.0));
    // Without a transaction each statement commits.
    exec("INSERT INTO kavro.scratch VALUES (3)");
    EXPECT_EQ(count(db()), Value(0.0));
    EXPECT_EQ(serverText("SELECT count(*) FROM \"KAVRO_ORA\".\"KAVRO.SCRATCH\""), "0");
    // Oracle's default is DELETE ROWS.
    admin().execute("CREATE GLOBAL TEMPORARY TABLE kavro.scratch2 (id NUMBER)");
    admin().execute("INSERT INTO kavro.scratch2 VALUES (1)");
    EXPECT_EQ(scalar(admin(), "SELECT count(*) FROM kavro.scratch2"), Value(0.0));
}

TEST_F(ServerTemporaryTable, RowsOfASessionThatEndedGoAtTheNextLogon) {
    grant("SELECT, INSERT", role());
    put(db(), "MINE", 1);
    {
        Opened writer(open());
        put(*writer, "LEFT", 1);
    }
    waitForEndOfWriterOf("LEFT");
    // Nothing removes them before a logon; a session still running keeps its rows.
    EXPECT_EQ(allRows(), "2");
    Opened next(open());
    EXPECT_EQ(allRows(), "1");
    EXPECT_TRUE(names(*next).empty());
    put(*next, "LEFT", 1);  // no leftover to collide with
    EXPECT_EQ(names(db()), (std::vector<Row>{{Value("MINE")}}));
}

TEST_F(ServerTemporaryTable, GrantsOnTheTableHold) {
    ServerRole reader;
    grantSchema(reader.name());
    Opened other(engine::openDatabase(uri(), engine::upperName(reader.name()), reader.password()));
    put(admin(), "ADMIN", 1);
    EXPECT_EQ(failureOf([&] { names(*other); }).code, 942);
    grant("SELECT", reader.name());
    EXPECT_TRUE(names(*other).empty());
    EXPECT_EQ(failureOf([&] { put(*other, "X", 1); }).code, 1031);
    grant("INSERT", reader.name());
    put(*other, "READER", 2);
    EXPECT_EQ(names(*other), (std::vector<Row>{{Value("READER")}}));
    EXPECT_EQ(names(admin()), (std::vector<Row>{{Value("ADMIN")}}));
    // The rows' table itself is nobody's but its owner's.
    EXPECT_EQ(failureOf([&] { rows(*other, "SELECT * FROM kavro_ora.\"KAVRO.HAND_OVER\""); }).code,
              942);
    other.close();
    serverExec("DROP OWNED BY \"" + reader.name() + "\"");  // its grants, so the role can go
}

TEST_F(ServerTemporaryTable, DropTableTakesItsRowsAlong) {
    put(admin(), "A", 1);
    admin().execute("DROP TABLE kavro.hand_over");
    EXPECT_EQ(failureOf([&] { names(admin()); }).code, 942);
    EXPECT_EQ(serverText("SELECT count(*) FROM pg_class WHERE relname = 'KAVRO.HAND_OVER'"), "0");
    admin().execute(kCreate);
    EXPECT_TRUE(names(admin()).empty());
    // Other tables drop as before.
    exec("CREATE TABLE plain (x NUMBER)");
    exec("DROP TABLE plain");
    EXPECT_EQ(failureOf([&] { exec("DROP TABLE plain"); }).code, 942);
}

// The host's hand-over read is a scan of the session's rows by their index, the session read once
// for the statement.
TEST_F(ServerTemporaryTable, TheHandOverReadScansTheSessionsRowsOnly) {
    admin().execute(
        "CREATE GLOBAL TEMPORARY TABLE kavro.kavro_session (name VARCHAR2(100) NOT NULL, "
        "c_value VARCHAR2(4000), n_value NUMBER, CONSTRAINT pk_kavro_session PRIMARY KEY (name)) "
        "ON COMMIT PRESERVE ROWS");
    serverExec("SET enable_seqscan = off");
    const std::string plan = serverText(
        "EXPLAIN SELECT * FROM \"KAVRO\".\"KAVRO_SESSION\" WHERE \"NAME\" LIKE '*BDE*%' "
        "ORDER BY \"N_VALUE\"");
    EXPECT_NE(plan.find("InitPlan"), std::string::npos) << plan;
    EXPECT_NE(plan.find("Index Cond: (kavro_session_id = $0)"), std::string::npos) << plan;
    EXPECT_EQ(plan.find("SubPlan"), std::string::npos) << plan;
}

class ServerSessionState : public ServerTemporaryTable {};

TEST_F(ServerSessionState, UsersReadTheirOwnButCannotWriteIt) {
    for (const char* sql :
         {"INSERT INTO temp.kavro_session_state (name, value) VALUES ('X', 1)",
          "UPDATE temp.kavro_session_state SET value = 5", "DELETE temp.kavro_session_state"}) {
        EXPECT_EQ(failureOf([&] { exec(sql); }).code, 1031) << sql;
    }
    admin().execute("INSERT INTO temp.kavro_session_state (name, value) VALUES ('EMPRESA', 1)");
    EXPECT_EQ(scalar(admin(), "SELECT value FROM temp.kavro_session_state WHERE name = 'EMPRESA'"),
              Value("1"));
    EXPECT_TRUE(query("SELECT name FROM temp.kavro_session_state").empty());
    // A definer routine of the administrator writes it for the session that calls it (read here
    // through a view, as the user may call no routine in SQL yet).
    serverExec(
        "CREATE FUNCTION \"KAVRO\".\"REMEMBER\"(v text) RETURNS text LANGUAGE sql SECURITY DEFINER "
        "SET search_path = pg_catalog, pg_temp AS $$ INSERT INTO "
        "\"KAVRO_ORA\".\"KAVRO_SESSION_STATE\" "
        "(\"NAME\", \"VALUE\") VALUES ('EMPRESA', v) RETURNING \"VALUE\" $$");
    serverExec(
        "CREATE VIEW \"KAVRO\".\"REMEMBERED\" AS SELECT \"KAVRO\".\"REMEMBER\"('7') AS \"V\"");
    serverExec("GRANT SELECT ON \"KAVRO\".\"REMEMBERED\" TO \"" + role() + "\"");
    EXPECT_EQ(value("SELECT v FROM kavro.remembered"), Value("7"));
    EXPECT_EQ(query("SELECT name, value FROM temp.kavro_session_state"),
              (std::vector<Row>{{Value("EMPRESA"), Value("7")}}));
    EXPECT_EQ(scalar(admin(), "SELECT value FROM temp.kavro_session_state WHERE name = 'EMPRESA'"),
              Value("1"));
}

TEST_F(ServerSessionState, AnNlsRowSetsTheSessionsFormats) {
    const auto day = [](Connection& c) {
        return scalar(c, "SELECT TO_CHAR(DATE '2024-03-05') FROM dual");
    };
    const auto number = [](Connection& c) { return scalar(c, "SELECT TO_CHAR(1.5) FROM dual"); };
    admin().execute(
        "INSERT INTO temp.kavro_session_state (name, value) "
        "VALUES ('NLS_DATE_FORMAT', 'YYYY-MM-DD')");
    EXPECT_EQ(day(admin()), Value("2024-03-05"));
    EXPECT_EQ(day(db()), Value("05-MAR-24"));  // another session keeps its own
    admin().execute("UPDATE temp.kavro_session_state SET value = 'DD/MM/YYYY'");
    EXPECT_EQ(day(admin()), Value("05/03/2024"));
    // The territory gives the number characters, an explicit row wins over it.
    admin().execute(
        "INSERT INTO temp.kavro_session_state (name, value) VALUES ('NLS_TERRITORY', 'BRAZIL')");
    EXPECT_EQ(number(admin()), Value("1,5"));
    admin().execute(
        "INSERT INTO temp.kavro_session_state (name, value) "
        "VALUES ('NLS_NUMERIC_CHARACTERS', '.,')");
    EXPECT_EQ(number(admin()), Value("1.5"));
    // A change undone with its transaction undoes the format too.
    {
        engine::Transaction undone(admin());
        admin().execute("DELETE temp.kavro_session_state WHERE name = 'NLS_DATE_FORMAT'");
        EXPECT_EQ(day(admin()), Value("05-MAR-24"));
    }
    EXPECT_EQ(day(admin()), Value("05/03/2024"));
    // A removed row brings the default back.
    admin().execute("DELETE temp.kavro_session_state");
    EXPECT_EQ(day(admin()), Value("05-MAR-24"));
    EXPECT_EQ(number(admin()), Value("1.5"));
}

}  // namespace
}  // namespace kavro::engine_tests
