// The server driver behind the engine's interface: values both ways, results read in batches,
// transactions and savepoints with Oracle's rules, cancel and the time limit, and the server's
// failures as Oracle's codes.
#include <atomic>
#include <cstdlib>
#include <thread>

#include "pg/server_connection.h"
#include "pg/server_cursor.h"
#include "pg/server_errors.h"
#include "server_fixture.h"

namespace kavro::engine_tests {
namespace {

using engine::Bytes;
using engine::DateTime;
using engine::FieldType;

DateTime dateOf(const char* text) {
    DateTime out;
    EXPECT_TRUE(engine::parseDateTime(text, out)) << text;
    return out;
}

class ServerDriver : public ServerTest {
  protected:
    // Rows the server has sent to the connection's cursors so far.
    std::uint64_t rowsReceived() { return db().server()->rowsReceived; }
    // A table of `count` numbered rows, filled by the server itself.
    void numbers(const std::string& table, int count) {
        exec("create table " + table + " (n number(10), label varchar2(20))");
        serverExec("INSERT INTO \"" + engine::upperName(user()) + "\".\"" +
                   engine::upperName(table) + "\" SELECT i, 'row ' || i FROM generate_series(1, " +
                   std::to_string(count) + ") i");
    }
    std::int64_t count(Connection& c, const std::string& table) {
        const Value v = scalar(c, "select count(*) from " + table);
        return v.isInteger() ? v.asInteger() : static_cast<std::int64_t>(v.asFloat());
    }
};

TEST_F(ServerDriver, ValuesGoAndComeBackInTheTypesTheEmbeddedDriverGives) {
    exec(
        "create table kinds (id number(5), amount number(12,2), ratio number, "
        "name varchar2(10), code char(3), day date, picture blob)");
    const Bytes picture{0, 1, 2, 255, 0};
    exec("insert into kinds values (:id, :amount, :ratio, :name, :code, :day, :picture)",
         {{"id", 7},
          {"amount", 1234.5},
          {"ratio", std::int64_t{1} << 40},
          {"name", "Ação"},
          {"code", "AB"},
          {"day", dateOf("2024-02-29 13:14:15")},
          {"picture", picture}});
    engine::Cursor cursor(db(), "select id, amount, ratio, name, code, day, picture from kinds");
    cursor.execute();
    const std::vector<FieldType> types{FieldType::Float, FieldType::Float, FieldType::Float,
                                       FieldType::Text,  FieldType::Text,  FieldType::DateTime,
                                       FieldType::Blob};
    ASSERT_EQ(cursor.columns().size(), types.size());
    for (std::size_t i = 0; i < types.size(); ++i) {
        EXPECT_EQ(cursor.columns()[i].type, types[i]) << cursor.columns()[i].name;
    }
    EXPECT_EQ(cursor.columns()[0].name, "ID");
    ASSERT_TRUE(cursor.fetch());
    EXPECT_EQ(cursor.value(0), Value(7.0));
    EXPECT_EQ(cursor.value(1), Value(1234.5));
    EXPECT_EQ(cursor.value(2), Value(static_cast<double>(std::int64_t{1} << 40)));
    EXPECT_EQ(cursor.value(3), Value("Ação"));
    EXPECT_EQ(cursor.value(4), Value("AB "));  // CHAR is blank-padded
    EXPECT_EQ(cursor.value(5), Value(dateOf("2024-02-29 13:14:15")));
    EXPECT_EQ(cursor.value(6), Value(picture));
    EXPECT_FALSE(cursor.fetch());
}

TEST_F(ServerDriver, AnEmptyTextBindIsNullAndTextMeetsNumbersAsOracleConvertsIt) {
    exec("create table notes (id number(5), note varchar2(10))");
    exec("insert into notes values (:id, :note)", {{"id", "1"}, {"note", ""}});
    EXPECT_EQ(value("select count(*) from notes where note is null"), Value(1.0));
    EXPECT_EQ(value("select id from notes where id = :id", {{"id", "1"}}), Value(1.0));
    EXPECT_EQ(value("select count(*) from notes where note = :n", {{"n", ""}}), Value(0.0));
}

// The first screen of a lookup costs the same whatever the result's size: the server sends one
// batch before the first row is shown, at 1,000 rows as at 100,000.
TEST_F(ServerDriver, AFirstScreenReadsOneBatchWhateverTheResultsSize) {
    for (const int size : {1000, 100000}) {
        const std::string table = "numbers_" + std::to_string(size);
        numbers(table, size);
        const auto before = rowsReceived();
        engine::Cursor cursor(db(), "select n, label from " + table + " order by n");
        cursor.execute();
        for (int i = 1; i <= 30; ++i) {
            ASSERT_TRUE(cursor.fetch());
            EXPECT_EQ(cursor.value(0), Value(static_cast<double>(i)));
        }
        EXPECT_EQ(rowsReceived() - before,
                  static_cast<std::uint64_t>(engine::Cursor::ServerImpl::kFirstBatch))
            << size << " rows";
    }
}

TEST_F(ServerDriver, AQueryReadsOnAcrossCommitsAndRollbacksOfItsConnection) {
    numbers("many", 5000);
    exec("create table log (n number(10))");
    engine::Cursor reading(db(), "select n from many order by n");
    reading.execute();
    ASSERT_TRUE(reading.fetch());
    // A change outside a transaction commits at once, and the reader goes on.
    exec("insert into log values (1)");
    Connection& other = open();
    EXPECT_EQ(count(other, "log"), 1) << "committed, so another session sees it";
    {
        engine::Transaction undone(db());
        exec("insert into log values (2)");
        exec("delete from many");
    }  // rolled back
    int n = 1;
    while (reading.fetch()) {
        ++n;
        ASSERT_EQ(reading.value(0), Value(static_cast<double>(n)));
    }
    EXPECT_EQ(n, 5000) << "the rows as they were when the query began, every one";
    EXPECT_EQ(count(db(), "log"), 1);
    EXPECT_EQ(count(db(), "many"), 5000);
}

TEST_F(ServerDriver, AnOpenQueryDoesNotHoldBackAChangeFromOtherSessions) {
    numbers("many", 3000);
    engine::Cursor reading(db(), "select n from many");
    reading.execute();
    ASSERT_TRUE(reading.fetch());
    exec("update many set label = 'changed' where n = 1");
    EXPECT_EQ(scalar(open(), "select label from many where n = 1"), Value("changed"));
}

TEST_F(ServerDriver, TransactionsCommitRollBackAndKeepSavepoints) {
    exec("create table t (n number(5) primary key)");
    {
        engine::Transaction kept(db());
        exec("insert into t values (1)");
        kept.commit();
    }
    {
        engine::Transaction dropped(db());
        exec("insert into t values (2)");
        EXPECT_EQ(count(open(), "t"), 1) << "uncommitted rows stay in their session";
    }
    EXPECT_EQ(count(db(), "t"), 1);

    engine::Transaction unit(db());
    exec("insert into t values (3)");
    exec("savepoint a");
    exec("insert into t values (4)");
    exec("rollback to a");
    // A failed statement undoes itself alone: the transaction goes on, as Oracle's does.
    EXPECT_EQ(failureOf([&] { exec("insert into t values (3)"); }).code, 1);
    exec("insert into t values (5)");
    unit.commit();
    EXPECT_EQ(query("select n from t order by n"),
              (std::vector<Row>{{Value(1.0)}, {Value(3.0)}, {Value(5.0)}}));

    EXPECT_EQ(failureOf([&] {
                  engine::Transaction outer(db());
                  engine::Transaction inner(db());
              }).code,
              1453);
    // Inside a transaction the server refuses it; outside one there is none to go back to.
    // Both name the savepoint.
    {
        engine::Transaction unit(db());
        const Failure inside = failureOf([&] { exec("rollback to never_made"); });
        EXPECT_EQ(inside.code, 1086);
        EXPECT_NE(inside.message.find("'NEVER_MADE'"), std::string::npos) << inside.message;
    }
    const Failure outside = failureOf([&] { exec("rollback to never_made"); });
    EXPECT_EQ(outside.code, 1086);
    EXPECT_NE(outside.message.find("'NEVER_MADE'"), std::string::npos) << outside.message;
}

TEST_F(ServerDriver, ASavepointOutsideATransactionBeginsOneThatCommitEnds) {
    exec("create table t (n number(5))");
    exec("savepoint first");
    exec("insert into t values (1)");
    EXPECT_EQ(count(open(), "t"), 0);
    exec("commit");
    EXPECT_EQ(count(open(), "t"), 1);
}

TEST_F(ServerDriver, CancelStopsTheRunningStatementAndTheConnectionGoesOn) {
    numbers("many", 3000);
    std::atomic<bool> done = false;
    Failure failure;
    std::thread worker([&] {
        failure = failureOf([&] { value("select count(*) from many a, many b, many c"); });
        done = true;
    });
    // The cancel reaches the server only while the statement runs there; ask until it ends.
    while (!done) {
        db().cancel();
        std::this_thread::yield();
    }
    worker.join();
    EXPECT_EQ(failure.code, 1013) << failure.message;
    EXPECT_EQ(value("select count(*) from many"), Value(3000.0));
}

TEST_F(ServerDriver, TheStatementTimeLimitStopsALongStatement) {
    numbers("many", 3000);
    setenv("KAVRO_STATEMENT_TIMEOUT", "1", 1);
    Connection* limited = nullptr;
    try {
        limited = &open();
    } catch (...) {
        unsetenv("KAVRO_STATEMENT_TIMEOUT");
        throw;
    }
    unsetenv("KAVRO_STATEMENT_TIMEOUT");
    EXPECT_EQ(
        failureOf([&] { scalar(*limited, "select count(*) from many a, many b, many c"); }).code,
        1013);
    EXPECT_EQ(scalar(*limited, "select count(*) from many"), Value(3000.0));
}

// Each failure the server reports, provoked for real, as the ORA code Oracle gives.
TEST_F(ServerDriver, ServerFailuresAreOraclesCodes) {
    exec("create table parent (id number(5) primary key)");
    exec(
        "create table child (id number(5) references parent (id), "
        "name varchar2(3) not null, qty number(3))");
    exec("insert into parent values (1)");
    exec("insert into child values (1, 'a', 1)");
    serverExec("CREATE SCHEMA hidden; CREATE TABLE hidden.secret (x int)");
    struct Case {
        std::string sql;
        int code;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"insert into parent values (1)", 1, "unique key"},
        {"insert into child values (1, null, 1)", 1400, "not null"},
        {"insert into child values (2, 'b', 1)", 2291, "no parent"},
        {"delete from parent", 2292, "children left"},
        {"insert into child values (1, 'abcd', 1)", 12899, "value too large"},
        {"insert into child values (1, 'b', 1000)", 1438, "precision exceeded"},
        {"select id / (qty - 1) from child", 1476, "division by zero"},
        {"select count(*) from no_such_table", 942, "unknown table"},
        {"select no_such_column from child", 904, "unknown column"},
        {"select * from \"hidden\".\"secret\"", 1031, "no privilege"},
    };
    for (const Case& c : cases) {
        const auto failure = failureOf([&] { query(c.sql); });
        EXPECT_EQ(failure.code, c.code) << c.why << ": " << failure.message;
    }
    // Text that is no number, bound where a number goes.
    EXPECT_EQ(failureOf([&] {
                  exec("insert into parent values (:id)", {{"id", "x1"}});
              }).code,
              1722);
    // The failures undid themselves alone.
    EXPECT_EQ(count(db(), "child"), 1);
}

// A statement is translated once and its translation kept; a change of the table it reads, made
// by this session or another one, is followed at once, within a transaction of this session too
// (where the server holds the other session's announcement back until the transaction ends).
TEST_F(ServerDriver, KeptTranslationsFollowChangesOfTheTablesTheyRead) {
    Connection& other = open();
    const std::string query = "select a || '!' from t where a = :a";
    const auto answer = [&] { return value(query, {{"a", "7"}}); };
    const auto remake = [&](Connection& c, const char* type) {
        c.execute("drop table t");
        c.execute(std::string("create table t (a ") + type + ")");
        c.execute("insert into t values ('7')");
    };
    exec("create table t (a number)");
    exec("insert into t values (7)");
    EXPECT_EQ(answer(), Value("7!"));
    EXPECT_EQ(answer(), Value("7!"));

    remake(db(), "varchar2(5)");
    EXPECT_EQ(answer(), Value("7!"));
    remake(other, "number(3)");
    EXPECT_EQ(answer(), Value("7!"));

    engine::Transaction transaction(db());
    EXPECT_EQ(value("select count(*) from dual"), Value(1.0));
    remake(other, "varchar2(3)");
    EXPECT_EQ(answer(), Value("7!"));
}

TEST_F(ServerDriver, ALockHeldByAnotherSessionStopsOnlyTheWaiter) {
    exec("create table t (n number(5))");
    exec("insert into t values (1)");
    Connection& other = open();
    engine::Transaction holding(other);
    other.execute("update t set n = 2");
    // A waiter that may not wait: the server's lock timeout, as a NOWAIT would.
    serverExec("ALTER ROLE \"" + engine::upperName(user()) + "\" SET lock_timeout = '100ms'");
    Connection& waiter = open();
    EXPECT_EQ(failureOf([&] { waiter.execute("update t set n = 3"); }).code, 54);
}

// Failures hard to bring about on demand (a deadlock needs two sessions in a race), mapped from
// what the server reports.
TEST(ServerErrorMapping, StatesWithoutAStatementToProvokeThem) {
    using engine::pg::ServerFailure;
    struct Case {
        ServerFailure failure;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{"40P01", "deadlock detected", "", "", "", ""},
         "ORA-00060: deadlock detected while waiting for resource"},
        {{"55P03", "could not obtain lock on row", "", "", "", ""},
         "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired"},
        {{"57014", "canceling statement due to user request", "", "", "", ""},
         "ORA-01013: user requested cancel of current operation"},
        {{"P0001", "ORA-20001: company 9 is not yours", "", "", "", ""},
         "ORA-20001: company 9 is not yours"},
        {{"23505", "duplicate key", "KAVRO", "T", "", "T_PK"},
         "ORA-00001: unique constraint (KAVRO.T_PK) violated"},
        {{"23502", "null value", "KAVRO", "T", "NAME", ""},
         "ORA-01400: cannot insert NULL into (\"KAVRO\".\"T\".\"NAME\")"},
        {{"42703", "column \"NOPE\" does not exist", "", "", "", ""},
         "ORA-00904: \"NOPE\": invalid identifier"},
        {{"08006", "server closed the connection", "", "", "", ""},
         "ORA-03113: end-of-file on communication channel"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(engine::pg::mapServerError(c.failure).what()), c.expected)
            << c.failure.sqlState;
    }
}

}  // namespace
}  // namespace kavro::engine_tests
