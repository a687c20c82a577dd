// SQLite's failures reach callers as the ORA errors Oracle would raise.
#include <sqlite3.h>

#include "engine_fixture.h"
#include "sqlite_errors.h"

namespace kavro::engine_tests {
namespace {

// One row of the table below: name becomes the test's suffix through the lambda at the end of the
// instantiation, resultCode and sqlite are what SQLite reported, and oracle is the whole text the
// engine must produce.
struct Mapping {
    const char* name;
    int resultCode;
    const char* sqlite;
    const char* oracle;
};

// These cases open no database; only mapSqliteError is exercised, so they stay fast and
// independent of the fixture.
class SqliteToOracle : public ::testing::TestWithParam<Mapping> {};

TEST_P(SqliteToOracle, Maps) {
    // mapSqliteError receives the result code, possibly an extended one such as
    // SQLITE_CONSTRAINT_UNIQUE, together with SQLite's message, and returns the engine error by
    // value.
    const auto error = engine::mapSqliteError(GetParam().resultCode, GetParam().sqlite);
    // The whole text is compared, so names taken from SQLite's message must come out quoted and
    // placed exactly as Oracle words them; for example I.NUMERO becomes "I"."NUMERO".
    EXPECT_STREQ(error.what(), GetParam().oracle);
    int code = 0;
    // The expected code is parsed from the expected text, so each row states it once: "ORA-00942:
    // ..." yields 942 and "ORA-20001: ..." yields 20001, the leading zeros dropping out as %d
    // reads them.
    std::sscanf(GetParam().oracle, "ORA-%d", &code);
    EXPECT_EQ(error.code(), code);
}

// Each Values entry becomes one test, Messages/SqliteToOracle.Maps/<name>, so the names must be
// unique and made of letters and digits only. Among the entries, SQLITE_IOERR_READ with a "no such
// table" message still maps to 1115, and text nothing matches falls back to 600 with the message
// inside brackets.
INSTANTIATE_TEST_SUITE_P(
    Messages, SqliteToOracle,
    ::testing::Values(
        Mapping{"NoSuchTable", SQLITE_ERROR, "no such table: kavro_ven.NOPE",
                "ORA-00942: table or view does not exist"},
        Mapping{"NoSuchQualifiedColumn", SQLITE_ERROR, "no such column: I.NUMERO",
                "ORA-00904: \"I\".\"NUMERO\": invalid identifier"},
        Mapping{"NoSuchColumn", SQLITE_ERROR, "no such column: NOPE",
                "ORA-00904: \"NOPE\": invalid identifier"},
        Mapping{"InsertIntoNoSuchColumn", SQLITE_ERROR, "table T has no column named BB",
                "ORA-00904: \"BB\": invalid identifier"},
        Mapping{"NoSuchFunction", SQLITE_ERROR, "no such function: FOO",
                "ORA-00904: \"FOO\": invalid identifier"},
        Mapping{"WrongArgumentCount", SQLITE_ERROR, "wrong number of arguments to function NVL()",
                "ORA-00909: invalid number of arguments"},
        Mapping{"SyntaxError", SQLITE_ERROR, "near \"FORM\": syntax error",
                "ORA-00933: SQL command not properly ended"},
        Mapping{"IncompleteInput", SQLITE_ERROR, "incomplete input",
                "ORA-00900: invalid SQL statement"},
        // Names quoted in a message may spell the words of a syntax error.
        Mapping{"NameHoldingSyntaxWords", SQLITE_ERROR, "table \"a: syntax error\" already exists",
                "ORA-00955: name is already used by an existing object"},
        Mapping{"ColumnHoldingIncompleteInput", SQLITE_ERROR,
                "no such column: A.Dataincomplete input",
                "ORA-00904: \"A\".\"Dataincomplete input\": invalid identifier"},
        Mapping{"Unique", SQLITE_CONSTRAINT_UNIQUE, "UNIQUE constraint failed: LEDGER.ID",
                "ORA-00001: unique constraint (LEDGER.ID) violated"},
        Mapping{"UniqueOverColumns", SQLITE_CONSTRAINT_PRIMARYKEY,
                "UNIQUE constraint failed: T.A, T.B",
                "ORA-00001: unique constraint (T.A, T.B) violated"},
        Mapping{"NotNull", SQLITE_CONSTRAINT_NOTNULL, "NOT NULL constraint failed: LEDGER.MEMO",
                "ORA-01400: cannot insert NULL into (\"LEDGER\".\"MEMO\")"},
        Mapping{"Check", SQLITE_CONSTRAINT_CHECK, "CHECK constraint failed: qty > 0",
                "ORA-02290: check constraint (qty > 0) violated"},
        Mapping{"AlreadyExists", SQLITE_ERROR, "table T already exists",
                "ORA-00955: name is already used by an existing object"},
        Mapping{"NotEnoughValues", SQLITE_ERROR, "table T has 3 columns but 2 values were supplied",
                "ORA-00947: not enough values"},
        Mapping{"TooManyValues", SQLITE_ERROR, "3 values for 2 columns",
                "ORA-00913: too many values"},
        Mapping{"Ambiguous", SQLITE_ERROR, "ambiguous column name: ID",
                "ORA-00918: column ambiguously defined"},
        Mapping{"NotAuthorized", SQLITE_AUTH, "access to main.KAVRO$USERS.HASH is prohibited",
                "ORA-01031: insufficient privileges"},
        Mapping{"Busy", SQLITE_BUSY, "database is locked",
                "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired"},
        Mapping{"RaisedByABody", SQLITE_ERROR, "ORA-20001: Empresa não informada",
                "ORA-20001: Empresa não informada"},
        Mapping{"Mismatch", SQLITE_MISMATCH, "datatype mismatch",
                "ORA-00932: inconsistent datatypes"},
        // The extended code decides; the message only fills in the detail.
        Mapping{"UniqueWordedOtherwise", SQLITE_CONSTRAINT_UNIQUE, "index IDX",
                "ORA-00001: unique constraint (index IDX) violated"},
        Mapping{"ForeignKey", SQLITE_CONSTRAINT_FOREIGNKEY, "FOREIGN KEY constraint failed",
                "ORA-02291: integrity constraint violated - parent key not found"},
        Mapping{"BusyWithoutText", SQLITE_BUSY_SNAPSHOT, "",
                "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired"},
        Mapping{"RowValueMisused", SQLITE_ERROR, "row value misused", "ORA-00913: too many values"},
        Mapping{"DiskFull", SQLITE_FULL, "database or disk is full",
                "ORA-01653: unable to extend: the disk is full"},
        Mapping{"ReadOnly", SQLITE_READONLY_DBMOVED, "attempt to write a readonly database",
                "ORA-16000: database open for read-only access"},
        Mapping{"NoSuchTableTextOnAnotherCode", SQLITE_IOERR_READ, "no such table: T",
                "ORA-01115: IO error reading or writing the database: no such table: T"},
        Mapping{"Anything", SQLITE_ERROR, "something SQLite says",
                "ORA-00600: internal error code, arguments: [something SQLite says]"}),
    [](const auto& info) { return std::string(info.param.name); });

// The same rules end to end, on statements in Oracle's dialect.
using ErrorsOfStatements = EngineTest;

// Every statement below must fail. The expected code is compared, and the message must also begin
// with ORA-, so no SQLite wording leaks out.
TEST_F(ErrorsOfStatements, CarryOracleCodes) {
    // The primary key and NOT NULL give the duplicate id its code 1 and the null name its code
    // 1400. The row inserted here is the only one the table must still hold at the end.
    exec("CREATE TABLE kavro.items (id NUMBER PRIMARY KEY, name VARCHAR2(20) NOT NULL)");
    exec("INSERT INTO kavro.items (id, name) VALUES (1, 'one')");
    exec("CREATE TABLE kavro.checked (q NUMBER CHECK (q > 0))");
    struct Case {
        const char* sql;
        int code;
    };
    // Every statement goes through query(), including INSERT and DDL. With id 1 'again' hits the
    // primary key, and the empty string is treated as NULL, as in Oracle.
    // RAISE_APPLICATION_ERROR's -20100 comes back as code 20100. Adding a NOT NULL column with no
    // default to a table that already has a row gives 1758.
    const std::vector<Case> cases = {
        {"SELECT * FROM kavro.nothing", 942},
        {"SELECT nope FROM kavro.items", 904},
        {"SELECT no_such_function(id) AS x FROM kavro.items", 904},
        {"INSERT INTO kavro.items (id, name) VALUES (1, 'again')", 1},
        {"INSERT INTO kavro.items (id, name) VALUES (2, NULL)", 1400},
        {"INSERT INTO kavro.items (id, name) VALUES (3, '')", 1400},
        {"CREATE TABLE kavro.items (x NUMBER)", 955},
        {"SELECT RAISE_APPLICATION_ERROR(-20100, 'Parou') AS x FROM dual", 20100},
        {"SELECT id FROM kavro.items WHERE id = (SELECT id, name FROM kavro.items)", 913},
        {"SELECT id FROM kavro.items WHERE (id, name) = (SELECT id FROM kavro.items)", 913},
        {"INSERT INTO kavro.checked (q) VALUES (0)", 2290},
        {"ALTER TABLE kavro.items ADD (third NUMBER DEFAULT 1/3)", 1735},
        {"ALTER TABLE kavro.items ADD (memo VARCHAR2(10) NOT NULL)", 1758},
    };
    for (const auto& c : cases) {
        // failureOf returns code 0 when nothing is thrown, so a statement that unexpectedly
        // succeeds shows up as 0 against the expected code.
        const Failure f = failureOf([&] { query(c.sql); });
        EXPECT_EQ(f.code, c.code) << c.sql << " -> " << f.message;
        // rfind starting at position 0 only finds ORA- at the very start, returning 0 exactly when
        // the message begins with it.
        EXPECT_EQ(f.message.rfind("ORA-", 0), 0u) << f.message;
    }
    // Nothing of the failed statements stayed.
    EXPECT_EQ(value("SELECT COUNT(*) FROM kavro.items"), Value(1.0));
}

}  // namespace
}  // namespace kavro::engine_tests
