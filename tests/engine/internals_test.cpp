// Users' statements see the database's tables and nothing of SQLite underneath it; views and
// routines that could never run are refused when they are made.
#include "engine_fixture.h"

namespace kavro::engine_tests {
namespace {

// One statement that must be refused, with the ORA code it must fail with; why is only printed
// when the case fails.
struct Refusal {
    const char* sql;
    int code;
    const char* why;
};

// Printing the SQL gives gtest readable output for a parameter instead of a dump of the struct's
// bytes.
std::ostream& operator<<(std::ostream& out, const Refusal& r) {
    return out << r.sql;
}

// Each parameter runs in a fresh EngineTest database, so no refusal can carry over to another
// case.
class SqliteInternals : public EngineTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(SqliteInternals, AreRefusedToUsers) {
    const Refusal& r = GetParam();
    const Failure f = failureOf([&] { query(r.sql); });
    // The message is printed with the reason so a wrong code shows what the engine actually said.
    EXPECT_EQ(f.code, r.code) << r.sql << " (" << r.why << ") -> " << f.message;
    // The engine's own statements still read the catalogue: a second logon works.
    Connection& again = open(admin_, password_);
    // DUAL's single row holds X; reading it through a new logon shows the refused statement left
    // the catalogue readable for the engine.
    EXPECT_EQ(scalar(again, "SELECT DUMMY FROM dual"), Value("X"));
}

// Catalogue tables under every spelling, case and qualifier fail as a missing table (942), while
// SQLite's own functions fail as an unknown identifier (904).
INSTANTIATE_TEST_SUITE_P(
    Statements, SqliteInternals,
    ::testing::Values(
        Refusal{"SELECT sql FROM sqlite_master", 942, "every definition of the catalogue"},
        Refusal{"SELECT name FROM sqlite_schema", 942, "the same table by its other name"},
        Refusal{"SELECT name FROM main.sqlite_master", 942, "qualified with the catalogue file"},
        Refusal{"SELECT name FROM kavro.sqlite_master", 942, "a schema file's own definitions"},
        Refusal{"SELECT name FROM sqlite_temp_master", 942, "the connection's own definitions"},
        Refusal{"SELECT n FROM (SELECT name n FROM SQLITE_MASTER)", 942, "inside a subquery"},
        Refusal{"SELECT count(*) FROM dbstat", 942, "page counts of users and grants"},
        Refusal{"SELECT * FROM pragma_database_list", 942, "the files' paths"},
        Refusal{"SELECT * FROM \"sqlite_sequence\"", 942, "quoted, in SQLite's own case"},
        Refusal{"DELETE FROM kavro.sqlite_stat1", 942, "written to"},
        Refusal{"INSERT INTO sqlite_master (name) VALUES ('x')", 942, "written to"},
        Refusal{"SELECT fts3_tokenizer('simple') FROM dual", 904, "an address in the library"},
        Refusal{"SELECT sqlite_version() FROM dual", 904, "the library underneath"},
        Refusal{"SELECT sqlite_source_id() FROM dual", 904, "the library's build"},
        Refusal{"SELECT sqlite_compileoption_get(0) FROM dual", 904, "the library's options"},
        Refusal{"SELECT load_extension('x') FROM dual", 904, "loading code"}));

// Views and routines over SQLite's tables are users' statements too.
TEST_F(SqliteInternals, CannotBeReachedThroughViewsOrRoutines) {
    // A view is checked when it is created, so reaching a catalogue table through it fails at
    // CREATE VIEW with 942.
    EXPECT_EQ(failureOf([&] {
                  exec("CREATE VIEW kavro.peek AS SELECT * FROM kavro.sqlite_master");
              }).code,
              942);
    // A routine body is checked when the routine is created, so dbstat is refused there with the
    // same 942 as in a plain query.
    EXPECT_EQ(failureOf([&] {
                  db().createRoutine("KAVRO.PEEK", "FUNCTION", {}, "SELECT count(*) FROM dbstat");
              }).code,
              942);
    const Failure f = failureOf([&] {
        db().createRoutine("KAVRO.PEEK", "FUNCTION", {},
                           "SELECT fts3_tokenizer('simple') FROM dual");
    });
    // Refused as SQLite's (ORA-01031) or, in a routine's body, as no function of Oracle's.
    EXPECT_TRUE(f.code == 1031 || f.code == 904) << f.message;
    // None of the three failed creations may leave a routine named KAVRO.PEEK behind.
    EXPECT_FALSE(db().hasRoutine("KAVRO.PEEK"));
}

// What users' statements do use of SQLite keeps working: definitions (which write SQLite's schema
// table), renames (which read and rewrite it) and the functions the dialect is made of.
TEST_F(SqliteInternals, OrdinaryDefinitionsAndFunctionsStillWork) {
    // The index exists before the rename, so the rename has to rewrite its definition too, and the
    // DROP at the end must succeed as well.
    exec("CREATE TABLE kavro.item (id NUMBER(10) PRIMARY KEY, name VARCHAR2(20))");
    exec("CREATE INDEX kavro.item_name ON kavro.item (name)");
    exec("INSERT INTO kavro.item (id, name) VALUES (1, 'a')");
    exec("ALTER TABLE kavro.item RENAME TO goods");
    exec("ALTER TABLE kavro.goods ADD (price NUMBER(10,2))");
    // round(1.25, 1) gives 1.3, to_char turns it into '1.3', and upper(nvl('a', 'x')) gives 'A',
    // so the concatenation is 'A1.3'.
    EXPECT_EQ(value("SELECT upper(nvl(name, 'x')) || to_char(round(1.25, 1)) FROM kavro.goods"),
              Value("A1.3"));
    exec("DROP TABLE kavro.goods");
}

// A CREATE VIEW that must fail, with its expected code and the reason printed on failure.
struct BrokenView {
    const char* sql;
    int code;
    const char* why;
};

std::ostream& operator<<(std::ostream& out, const BrokenView& v) {
    return out << v.sql;
}

// kavro.t is the table a working view may read; kavro_ven.u sits in another schema, out of reach
// for a view in kavro.
class ViewCreation : public EngineTest, public ::testing::WithParamInterface<BrokenView> {
  protected:
    ViewCreation() {
        exec("CREATE TABLE kavro.t (x NUMBER(10))");
        exec("CREATE TABLE kavro_ven.u (y NUMBER(10))");
    }
};

TEST_P(ViewCreation, RefusesAViewThatCannotBeReadAndKeepsNothing) {
    const BrokenView& v = GetParam();
    const Failure f = failureOf([&] { exec(v.sql); });
    EXPECT_EQ(f.code, v.code) << v.sql << " (" << v.why << ") -> " << f.message;
    // After the refusal the name kavro.v must not exist at all, so reading it gives 942.
    EXPECT_EQ(failureOf([&] { query("SELECT * FROM kavro.v"); }).code, 942);
    // A broken view in the schema would make this fail for everyone.
    exec("ALTER TABLE kavro.t RENAME TO t2");
    // The row goes into the renamed table, showing the rename worked with no leftover view in the
    // schema.
    exec("INSERT INTO kavro.t2 (x) VALUES (7)");
    EXPECT_EQ(value("SELECT x FROM kavro.t2"), Value(7.0));
    // The name is free for a view that works.
    exec("CREATE VIEW kavro.v AS SELECT x FROM kavro.t2");
    EXPECT_EQ(value("SELECT x FROM kavro.v"), Value(7.0));
}

INSTANTIATE_TEST_SUITE_P(
    Statements, ViewCreation,
    ::testing::Values(
        BrokenView{"create view kavro.v as select 1 x from dual", 942,
                   "DUAL lives with the catalogue, out of a schema view's reach"},
        BrokenView{"CREATE VIEW kavro.v AS SELECT * FROM kavro.missing", 942, "no such table"},
        BrokenView{"CREATE VIEW kavro.v AS SELECT nosuch FROM kavro.t", 904, "no such column"},
        BrokenView{"CREATE VIEW kavro.v AS SELECT y FROM kavro_ven.u", 942,
                   "a table of another schema"},
        BrokenView{"CREATE VIEW kavro.v AS SELECT HASH FROM KAVRO$USERS", 942,
                   "the catalogue's private table, outside the schema too"},
        BrokenView{"CREATE VIEW kavro.v AS SELECT sqlite_version() x FROM kavro.t", 904,
                   "SQLite's own function"}));

// other is logged on before the transaction, so its count shows only what was committed.
TEST_F(ViewCreation, AWorkingViewInsideATransactionIsKeptWithIt) {
    Connection& other = open(admin_, password_);
    // This row is committed before the transaction begins, which is why other counts 1 afterwards.
    exec("INSERT INTO kavro.t (x) VALUES (1)");
    // The view's check must not end the user's transaction: rolled back, both go.
    {
        // Leaving the block without a commit rolls the transaction back; other's count and the
        // missing view below both show it.
        engine::Transaction transaction(db());
        exec("INSERT INTO kavro.t (x) VALUES (2)");
        exec("CREATE VIEW kavro.v AS SELECT count(*) n FROM kavro.t");
        // Inside the transaction the view counts both rows: the committed 1 plus the uncommitted 2
        // gives 2.
        EXPECT_EQ(value("SELECT n FROM kavro.v"), Value(2.0));
    }
    EXPECT_EQ(scalar(other, "SELECT count(*) FROM kavro.t"), Value(1.0));
    // The view was made inside the rolled-back transaction, so it is gone too.
    EXPECT_EQ(failureOf([&] { query("SELECT n FROM kavro.v"); }).code, 942);
}

// A body given to createRoutine under the name KAVRO.R, with its kind (FUNCTION or PROCEDURE), the
// ORA code it must fail with, and the reason.
struct BrokenRoutine {
    const char* kind;
    const char* body;
    int code;
    const char* why;
};

std::ostream& operator<<(std::ostream& out, const BrokenRoutine& r) {
    return out << r.kind << ' ' << r.body;
}

class RoutineCreation : public EngineTest, public ::testing::WithParamInterface<BrokenRoutine> {
  protected:
    // KAVRO.R starts as a working function that adds one to p; each broken body tries to replace
    // it under the same name.
    RoutineCreation() {
        exec("CREATE TABLE kavro.t (x NUMBER(10))");
        db().createRoutine("KAVRO.R", "FUNCTION", {"p"}, "SELECT :p + 1 FROM dual");
    }
};

TEST_P(RoutineCreation, RefusesABodyThatCannotRunAndKeepsTheOldOne) {
    const BrokenRoutine& r = GetParam();
    // The parameter list stays {"p"}, so only the kind and the body differ from the working
    // routine.
    const Failure f = failureOf([&] { db().createRoutine("KAVRO.R", r.kind, {"p"}, r.body); });
    EXPECT_EQ(f.code, r.code) << r.body << " (" << r.why << ") -> " << f.message;
    // Nothing ran and the routine of that name is still the one before.
    EXPECT_EQ(value("SELECT count(*) FROM kavro.t"), Value(0.0));
    // 1 + 1 gives 2 here, and 2 + 1 gives 3 through a new logon, so the old body is also what a
    // fresh connection finds.
    EXPECT_EQ(value("SELECT kavro.r(1) FROM dual"), Value(2.0));
    Connection& other = open(admin_, password_);
    EXPECT_EQ(scalar(other, "SELECT kavro.r(2) FROM dual"), Value(3.0));
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, RoutineCreation,
    ::testing::Values(
        BrokenRoutine{"FUNCTION", "SELECT count(*) FROM kavro.missing", 942, "no such table"},
        BrokenRoutine{"FUNCTION", "SELECT nosuch FROM dual", 904, "no such column"},
        BrokenRoutine{"FUNCTION", "SELECT HASH FROM KAVRO$USERS", 1031, "private table"},
        BrokenRoutine{"FUNCTION", "DELETE FROM kavro.t", 6550, "a function is one SELECT"},
        BrokenRoutine{"PROCEDURE", "DELETE kavro.missing", 942, "no such table"},
        BrokenRoutine{"PROCEDURE",
                      "INSERT INTO kavro.t (x) VALUES (:p); UPDATE kavro.t SET nosuch = 1", 904,
                      "the second statement fails, the first never runs"},
        BrokenRoutine{"PROCEDURE", "BEGIN kavro.nowhere(:p); END;", 6550,
                      "a block calling an unknown routine"}));

// The body calls KAVRO.COUNTDOWN while that routine is being created, so the creation check must
// accept a call to the routine being defined.
TEST_F(RoutineCreation, ABodyMayCallItsOwnRoutine) {
    db().createRoutine("KAVRO.COUNTDOWN", "FUNCTION", {"n"},
                       "SELECT CASE WHEN :n > 0 THEN kavro.countdown(:n - 1) ELSE 0 END FROM dual");
    // countdown(3) calls itself with 2, then 1, then 0; at 0 the CASE returns 0, so the result is
    // 0.0.
    EXPECT_EQ(value("SELECT kavro.countdown(3) FROM dual"), Value(0.0));
}

}  // namespace
}  // namespace kavro::engine_tests
