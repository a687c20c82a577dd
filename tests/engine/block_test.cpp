// Anonymous blocks run as one unit; SET ROLE; COMMIT and ROLLBACK in autocommit mode.
#include <stdexcept>

#include "engine_fixture.h"

namespace kavro::engine_tests {
namespace {

// Each test gets a fresh ledger whose primary key and NOT NULL memo produce the failing cases'
// errors: a repeated id fails with code 1 and a null memo with 1400.
class Blocks : public EngineTest {
  protected:
    Blocks() {
        exec("CREATE TABLE kavro.ledger (id NUMBER PRIMARY KEY, memo VARCHAR2(40) NOT NULL)");
        // createRoutine takes the qualified name, the kind, the parameter names and the body,
        // which refers to the parameters as bind variables.
        db().createRoutine("KAVRO.PKG_LEDGER.POST", "PROCEDURE", {"p_id", "p_memo"},
                           "INSERT INTO kavro.ledger (id, memo) VALUES (:p_id, :p_memo)");
        // The body holds two statements, the second at p_id + 1, so a clash on that id fails the
        // routine after its first insert has already run.
        db().createRoutine("KAVRO.PKG_LEDGER.POST_PAIR", "PROCEDURE", {"p_id"},
                           "INSERT INTO kavro.ledger (id, memo) VALUES (:p_id, 'debit');"
                           "INSERT INTO kavro.ledger (id, memo) VALUES (:p_id + 1, 'credit')");
        // A function called as a bare step in a block; its count is not used there.
        db().createRoutine("KAVRO.PKG_LEDGER.COUNT_ROWS", "FUNCTION", {},
                           "SELECT COUNT(*) FROM kavro.ledger");
    }
    // Ordered by id so the tests can check rows by position.
    std::vector<Row> ledger() { return query("SELECT id, memo FROM kavro.ledger ORDER BY id"); }
};

TEST_F(Blocks, StepsRunInOrderWithTheBlocksParameters) {
    // The block's parameters are shared by every step. The quoted semicolon in 'first; of ' must
    // not split the step. Trace: id 1 is posted, the UPDATE appends '!', POST_PAIR(11) adds ids 11
    // and 12, and the count runs last.
    exec(
        "BEGIN\n"
        "  KAVRO.PKG_LEDGER.POST(:id, 'first; of ' || :who);\n"
        "  UPDATE kavro.ledger SET memo = memo || '!' WHERE id = :id;\n"
        "  KAVRO.PKG_LEDGER.POST_PAIR(:id + 10);\n"
        "  KAVRO.PKG_LEDGER.COUNT_ROWS;\n"
        "END;",
        {{"id", Value(1)}, {"who", Value("Ana")}});
    const auto rows = ledger();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][1], Value("first; of Ana!"));
    // The ids come back as doubles, because a NUMBER column reads as Float even though the value
    // was bound as an integer.
    EXPECT_EQ(rows[1], (Row{Value(11.0), Value("debit")}));
    EXPECT_EQ(rows[2], (Row{Value(12.0), Value("credit")}));
}

// Blocks whose last step fails: the error comes out and nothing of the block stays.
struct Failing {
    // Also used as the suffix of the test's name.
    const char* name;
    const char* block;
    // The ORA number the block is expected to fail with.
    int code;
};

// Combines the ledger fixture with a parameter, so each case starts from a fresh table and fresh
// routines.
class FailingBlocks : public Blocks, public ::testing::WithParamInterface<Failing> {};

TEST_P(FailingBlocks, LeaveNothingBehind) {
    // Runs before the block in autocommit mode, so this row is committed and the block's failure
    // must leave it alone.
    exec("INSERT INTO kavro.ledger (id, memo) VALUES (100, 'before')");
    const Failure f = failureOf([&] { exec(GetParam().block); });
    EXPECT_EQ(f.code, GetParam().code) << f.message;
    const auto rows = ledger();
    ASSERT_EQ(rows.size(), 1u);
    // Only the row from before the block is left, so the block's earlier steps, which succeeded,
    // were undone too.
    EXPECT_EQ(rows[0], (Row{Value(100.0), Value("before")}));
}

// The empty string in NullInProcedure is Null, so NOT NULL fails. In SecondStatementOfProcedure,
// POST(2) makes POST_PAIR(1)'s second insert clash. UpdateOfEarlierRow checks that an update to a
// committed row is undone as well.
INSTANTIATE_TEST_SUITE_P(
    Steps, FailingBlocks,
    ::testing::Values(
        Failing{"DuplicateKey",
                "BEGIN KAVRO.PKG_LEDGER.POST(1, 'a'); KAVRO.PKG_LEDGER.POST(1, 'b'); END;", 1},
        Failing{"NullInProcedure",
                "BEGIN KAVRO.PKG_LEDGER.POST(1, 'a'); KAVRO.PKG_LEDGER.POST(2, ''); END;", 1400},
        Failing{"SecondStatementOfProcedure",
                "BEGIN KAVRO.PKG_LEDGER.POST(2, 'x'); KAVRO.PKG_LEDGER.POST_PAIR(1); END;", 1},
        Failing{"DmlStep",
                "BEGIN KAVRO.PKG_LEDGER.POST(1, 'a'); "
                "UPDATE kavro.ledger SET memo = NULL WHERE id = 1; END;",
                1400},
        Failing{"UnknownRoutine",
                "BEGIN KAVRO.PKG_LEDGER.POST(1, 'a'); KAVRO.PKG_LEDGER.NOPE; END;", 6550},
        Failing{"UpdateOfEarlierRow",
                "BEGIN UPDATE kavro.ledger SET memo = 'changed' WHERE id = 100; "
                "KAVRO.PKG_LEDGER.POST(100, 'again'); END;",
                1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Blocks, ABlockInsideAProcedureIsPartOfTheOuterUnit) {
    // The inner block posts p_id and the next statement inserts the same id, so this routine
    // always fails on its second statement.
    db().createRoutine("KAVRO.PKG_LEDGER.NESTED", "PROCEDURE", {"p_id"},
                       "BEGIN KAVRO.PKG_LEDGER.POST(:p_id, 'inner'); END;\n"
                       "INSERT INTO kavro.ledger (id, memo) VALUES (:p_id, 'clash')");
    EXPECT_EQ(failureOf([&] { exec("BEGIN KAVRO.PKG_LEDGER.NESTED(5); END;"); }).code, 1);
    // Nothing is left, so the inner block's insert was not kept separately but was undone with the
    // outer unit.
    EXPECT_TRUE(ledger().empty());
}

TEST_F(Blocks, CommitAndRollbackWithoutATransactionDoNothing) {
    exec("INSERT INTO kavro.ledger (id, memo) VALUES (1, 'kept')");
    // In autocommit mode the insert was already committed, so ROLLBACK has nothing to undo and the
    // row stays.
    exec("ROLLBACK");
    exec("COMMIT");
    EXPECT_EQ(ledger().size(), 1u);
}

TEST_F(Blocks, CommitInsideABlockKeepsTheWorkSoFar) {
    const Failure f = failureOf([&] {
        // COMMIT makes row 1 permanent; POST(2) then runs, and the clash on id 1 fails the block,
        // so only row 2, written after the commit, is undone.
        exec(
            "BEGIN KAVRO.PKG_LEDGER.POST(1, 'a'); COMMIT; KAVRO.PKG_LEDGER.POST(2, 'b'); "
            "KAVRO.PKG_LEDGER.POST(1, 'clash'); END;");
    });
    EXPECT_EQ(f.code, 1);
    EXPECT_EQ(ledger(), (std::vector<Row>{{Value(1.0), Value("a")}}));
}

TEST_F(Blocks, RollbackInsideABlockUndoesTheWorkSoFar) {
    // ROLLBACK discards row 1 halfway through; row 2, posted afterwards, stays when the block
    // ends.
    exec("BEGIN KAVRO.PKG_LEDGER.POST(1, 'a'); ROLLBACK; KAVRO.PKG_LEDGER.POST(2, 'b'); END;");
    EXPECT_EQ(ledger(), (std::vector<Row>{{Value(2.0), Value("b")}}));
    // A procedure's COMMIT in the outermost block counts the same.
    db().createRoutine("KAVRO.PKG_LEDGER.POST_AND_COMMIT", "PROCEDURE", {"p_id"},
                       "INSERT INTO kavro.ledger (id, memo) VALUES (:p_id, 'x'); COMMIT");
    // POST_AND_COMMIT commits row 3, then POST(3, 'y') clashes; the committed row survives, so the
    // ledger holds rows 2 and 3.
    EXPECT_EQ(failureOf([&] {
                  exec(
                      "BEGIN KAVRO.PKG_LEDGER.POST_AND_COMMIT(3); KAVRO.PKG_LEDGER.POST(3, 'y'); "
                      "END;");
              }).code,
              1);
    EXPECT_EQ(ledger().size(), 2u);
}

TEST_F(Blocks, EndingTheTransactionInANestedBlockIsRefused) {
    // The inner block's COMMIT would release the outer block's unit under it.
    db().createRoutine("KAVRO.PKG_LEDGER.INNER_COMMIT", "PROCEDURE", {"p_id"},
                       "BEGIN KAVRO.PKG_LEDGER.POST(:p_id, 'inner'); COMMIT; END;");
    EXPECT_EQ(failureOf([&] { exec("BEGIN KAVRO.PKG_LEDGER.INNER_COMMIT(4); END;"); }).code, 34);
    // The inner insert is gone as well: the refused COMMIT undid the whole outer unit.
    EXPECT_TRUE(ledger().empty());
}

TEST_F(Blocks, TheTransactionGuardCommitsOrRollsBack) {
    {
        // A guard on the connection; commit() keeps what was done inside its scope.
        engine::Transaction kept(db());
        exec("INSERT INTO kavro.ledger (id, memo) VALUES (1, 'kept')");
        kept.commit();
    }
    try {
        // Leaving the scope through the exception without calling commit() must roll the insert
        // back.
        engine::Transaction undone(db());
        exec("INSERT INTO kavro.ledger (id, memo) VALUES (2, 'undone')");
        throw std::runtime_error("left early");
    } catch (const std::runtime_error&) {
    }
    // Counted from another connection, so only committed rows are seen: row 1 and not row 2.
    EXPECT_EQ(scalar(open(admin_, password_), "SELECT COUNT(*) FROM kavro.ledger"), Value(1.0));
}

TEST_F(Blocks, CommitAndRollbackEndAnOpenTransaction) {
    {
        engine::Transaction open(db());
        exec("INSERT INTO kavro.ledger (id, memo) VALUES (1, 'undone')");
        // The ROLLBACK statement ends the guard's transaction, and the guard going out of scope
        // afterwards must not raise anything.
        exec("ROLLBACK");
    }
    EXPECT_TRUE(ledger().empty());
    {
        engine::Transaction open(db());
        exec("INSERT INTO kavro.ledger (id, memo) VALUES (2, 'kept')");
        // One transaction at a time.
        EXPECT_EQ(failureOf([&] { engine::Transaction again(db()); }).code, 1453);
        // The COMMIT statement ends the guard's transaction, so row 2 is kept when the guard is
        // destroyed.
        exec("COMMIT");
    }
    EXPECT_EQ(scalar(open(admin_, password_), "SELECT COUNT(*) FROM kavro.ledger"), Value(1.0));
}

class SetRole : public EngineTest {
  protected:
    SetRole() : rolePassword_("R" + randomText(28)) {
        db().createRole("KAVRO_USER", rolePassword_);
        db().grantRole("KAVRO_USER", admin_);
        // AUDITOR exists but is not granted to the administrator, which gives the ORA-01924 case
        // below.
        db().createRole("AUDITOR", randomText(12));
    }
    std::string rolePassword_;
};

TEST_F(SetRole, RightPasswordEnablesTheRole) {
    // Unquoted, Oracle upper-cases the password; quoted, it is taken as written.
    std::string upper = rolePassword_;
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // The stored password is the all-upper-case copy.
    db().createRole("UPPER_ROLE", upper);
    db().grantRole("UPPER_ROLE", admin_);
    std::string lower = upper;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // The lower-case password is given unquoted, so it matches only because unquoted text is
    // upper-cased before the check.
    exec("SET ROLE UPPER_ROLE IDENTIFIED BY " + lower);
    // Quoted, the mixed-case original must match exactly as written.
    exec("SET ROLE KAVRO_USER IDENTIFIED BY \"" + rolePassword_ + "\"");
}

TEST_F(SetRole, RefusalsNameTheRoleButNeverThePassword) {
    // The wrong password contains the real one, so the search below also shows that neither
    // password is echoed.
    const std::string wrong = rolePassword_ + "X";
    struct Case {
        std::string statement;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"SET ROLE KAVRO_USER IDENTIFIED BY \"" + wrong + "\"",
         "ORA-01979: missing or invalid password for role 'KAVRO_USER'"},
        {"SET ROLE KAVRO_USER IDENTIFIED BY " + wrong,
         "ORA-01979: missing or invalid password for role 'KAVRO_USER'"},
        {"SET ROLE NO_SUCH_ROLE IDENTIFIED BY " + wrong,
         "ORA-01919: role 'NO_SUCH_ROLE' does not exist"},
        {"SET ROLE AUDITOR IDENTIFIED BY " + wrong,
         "ORA-01924: role 'AUDITOR' not granted or does not exist"},
    };
    for (const auto& c : cases) {
        const Failure f = failureOf([&] { exec(c.statement); });
        EXPECT_EQ(f.message, c.message);
        // No message may contain the password that was tried.
        EXPECT_EQ(f.message.find(wrong), std::string::npos);
    }
}

}  // namespace
}  // namespace kavro::engine_tests
