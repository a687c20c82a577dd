// Stored routines: functions inside SQL, procedures in blocks, errors raised from bodies.
#include "engine_fixture.h"

namespace kavro::engine_tests {
namespace {

// Fixture that registers four routines in each test's database before the test body runs; tests
// reach them through db(), value(), exec(), query() and failureOf().
class Routines : public EngineTest {
  protected:
    Routines() {
        // The session company, kept the way the host package keeps it.
        db().createRoutine("KAVRO.PKG_KAVRO.SET_EMPRESA", "PROCEDURE", {"p_empresa"},
                           "DELETE FROM temp.KAVRO_SESSION_STATE WHERE NAME = 'EMPRESA';\n"
                           "INSERT INTO temp.KAVRO_SESSION_STATE (NAME, VALUE) "
                           "VALUES ('EMPRESA', :p_empresa)");
        // GET_EMPRESA takes no parameters and reads the row SET_EMPRESA wrote. Until a connection
        // has called SET_EMPRESA there is no such row, so the value is Null.
        db().createRoutine("KAVRO.PKG_KAVRO.GET_EMPRESA", "FUNCTION", {},
                           "SELECT VALUE FROM temp.KAVRO_SESSION_STATE WHERE NAME = 'EMPRESA'");
        db().createRoutine("KAVRO.TWICE", "FUNCTION", {"p_x"}, "SELECT :p_x * 2 FROM dual");
        // CHECK_POSITIVE returns 1 for a positive argument. For any other argument it raises
        // -20001 with the argument appended to the text.
        db().createRoutine("KAVRO.CHECK_POSITIVE", "FUNCTION", {"p_x"},
                           "SELECT CASE WHEN :p_x > 0 THEN 1 "
                           "ELSE RAISE_APPLICATION_ERROR(-20001, 'Valor inválido: ' || :p_x) END "
                           "FROM dual");
    }
};

TEST_F(Routines, FunctionsGiveTheirValueInsideSql) {
    EXPECT_EQ(value("SELECT KAVRO.TWICE(21) AS v FROM dual"), Value(42.0));
    // Names match regardless of case, and calls nest: 1.5 doubled twice gives 6.0.
    EXPECT_EQ(value("SELECT kavro.twice(kavro.twice(:x)) AS v FROM dual", {{"x", Value(1.5)}}),
              Value(6.0));
    // A function with no argument is named without parentheses, as in the host's statements.
    EXPECT_TRUE(value("SELECT KAVRO.PKG_KAVRO.Get_Empresa EMPRESA FROM dual").isNull());
}

TEST_F(Routines, ProceduresRunInBlocksAndSessionStateIsPerConnection) {
    exec("BEGIN KAVRO.PKG_KAVRO.SET_EMPRESA(:empresa); END;", {{"empresa", Value(5.0)}});
    EXPECT_EQ(value("SELECT KAVRO.PKG_KAVRO.GET_EMPRESA EMPRESA FROM dual"), Value(5.0));
    // The argument is an expression over the bind, worked out before the call. 5 + 1 stores 6, and
    // it replaces the 5 because the body deletes the old row first.
    exec("BEGIN KAVRO.PKG_KAVRO.SET_EMPRESA(:empresa + 1); END;", {{"empresa", Value(5.0)}});
    EXPECT_EQ(value("SELECT KAVRO.PKG_KAVRO.GET_EMPRESA EMPRESA FROM dual"), Value(6.0));

    // A second connection of the same user has its own temp table. It starts without EMPRESA, and
    // its SET_EMPRESA(2) leaves the first connection's 6 untouched.
    Connection& other = open(admin_, password_);
    EXPECT_TRUE(scalar(other, "SELECT KAVRO.PKG_KAVRO.GET_EMPRESA EMPRESA FROM dual").isNull());
    other.execute("BEGIN KAVRO.PKG_KAVRO.SET_EMPRESA(2); END;");
    EXPECT_EQ(scalar(other, "SELECT KAVRO.PKG_KAVRO.GET_EMPRESA EMPRESA FROM dual"), Value(2.0));
    EXPECT_EQ(value("SELECT KAVRO.PKG_KAVRO.GET_EMPRESA EMPRESA FROM dual"), Value(6.0));
}

TEST_F(Routines, FunctionsUseTheirParametersByName) {
    // The body uses its parameters in a different order from the declaration, so binding goes by
    // name. LABEL(7, 'Sete') gives p_code 7 and p_name 'Sete'.
    db().createRoutine("KAVRO.LABEL", "FUNCTION", {"p_code", "p_name"},
                       "SELECT :p_name || ' (' || :p_code || ')' FROM dual WHERE :p_code > 0");
    EXPECT_EQ(value("SELECT KAVRO.LABEL(7, 'Sete') AS v FROM dual"), Value("Sete (7)"));
    // No row: Null.
    EXPECT_TRUE(value("SELECT KAVRO.LABEL(0, 'Zero') AS v FROM dual").isNull());
}

TEST_F(Routines, ProcedureStatementsSplitOutsideStrings) {
    exec("CREATE TABLE kavro.notes (txt VARCHAR2(40))");
    // The body holds three statements. The semicolons inside quoted text, the line comment and the
    // block comment must not split it. The doubled quote in 'it''s;done' stays one string.
    db().createRoutine("KAVRO.ADD_NOTES", "PROCEDURE", {"p_text"},
                       "INSERT INTO kavro.notes (txt) VALUES ('a;b'); -- a comment; with ;\n"
                       "/* another; */ INSERT INTO kavro.notes (txt) VALUES (:p_text);\n"
                       "INSERT INTO kavro.notes (txt) VALUES ('it''s;done');");
    exec("BEGIN KAVRO.ADD_NOTES('c;d'); END;");
    // ORDER BY fixes the positions checked below: 'a;b' < 'c;d' < 'it''s;done'.
    const auto all = query("SELECT txt FROM kavro.notes ORDER BY txt");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0][0], Value("a;b"));
    EXPECT_EQ(all[1][0], Value("c;d"));
    EXPECT_EQ(all[2][0], Value("it's;done"));
}

TEST_F(Routines, ErrorsRaisedByABodyKeepTheirText) {
    EXPECT_EQ(value("SELECT KAVRO.CHECK_POSITIVE(3) AS v FROM dual"), Value(1.0));
    const Failure inSql =
        failureOf([&] { query("SELECT KAVRO.CHECK_POSITIVE(-2) AS v FROM dual"); });
    // The code comes back positive although the body raised -20001. The message adds the ORA-
    // prefix to the body's text, with -2 joined on.
    EXPECT_EQ(inSql.code, 20001);
    EXPECT_EQ(inSql.message, "ORA-20001: Valor inválido: -2");

    db().createRoutine("KAVRO.FAIL", "PROCEDURE", {"p_why"},
                       "SELECT RAISE_APPLICATION_ERROR(-20042, :p_why) FROM dual");
    // A procedure that raises from a SELECT in its body still shows the same code and text when
    // called from a BEGIN ... END block.
    const Failure inBlock = failureOf([&] { exec("BEGIN KAVRO.FAIL('Sem empresa'); END;"); });
    EXPECT_EQ(inBlock.code, 20042);
    EXPECT_EQ(inBlock.message, "ORA-20042: Sem empresa");
}

TEST_F(Routines, CallErrors) {
    struct Case {
        const char* sql;
        int code;
        const char* says;
    };
    // Each case gives a statement, its expected code and a fragment its message must contain. A
    // missing routine is 904 in SQL and 6550 with PLS-00201 in a block. A wrong argument count is
    // PLS-00306. A procedure called as a function in SQL is PLS-00222.
    const std::vector<Case> cases = {
        {"SELECT KAVRO.NOPE(1) AS v FROM dual", 904, "\"KAVRO\".\"NOPE\": invalid identifier"},
        {"SELECT ORA_CALL('KAVRO.NOPE', 1) AS v FROM dual", 904, "\"KAVRO\".\"NOPE\""},
        {"SELECT ORA_CALL(1) AS v FROM dual", 909, "invalid number of arguments"},
        {"BEGIN KAVRO.NOPE(1); END;", 6550, "PLS-00201: identifier 'KAVRO.NOPE' must be declared"},
        {"BEGIN KAVRO.TWICE(1, 2); END;", 6550, "PLS-00306"},
        {"BEGIN KAVRO.PKG_KAVRO.SET_EMPRESA; END;", 6550, "PLS-00306"},
        {"SELECT KAVRO.TWICE(1, 2) AS v FROM dual", 6550, "'TWICE'"},
        {"SELECT KAVRO.PKG_KAVRO.SET_EMPRESA(1) AS v FROM dual", 6550, "PLS-00222"},
    };
    // EXPECT rather than ASSERT lets every case report, each with its statement and the actual
    // message.
    for (const auto& c : cases) {
        const Failure f = failureOf([&] { query(c.sql); });
        EXPECT_EQ(f.code, c.code) << c.sql << " -> " << f.message;
        EXPECT_NE(f.message.find(c.says), std::string::npos) << c.sql << " -> " << f.message;
    }
}

TEST_F(Routines, ABodyMayOnlyUseItsOwnParameters) {
    // LEAKY declares p_a but its body reads :p_b. The call must fail with PLS-00049 and not
    // resolve :p_b from anywhere else.
    db().createRoutine("KAVRO.LEAKY", "FUNCTION", {"p_a"}, "SELECT :p_b FROM dual");
    const Failure f = failureOf([&] { query("SELECT KAVRO.LEAKY(1) AS v FROM dual"); });
    EXPECT_EQ(f.code, 6550);
    EXPECT_NE(f.message.find("PLS-00049"), std::string::npos) << f.message;
}

TEST_F(Routines, EndlessRecursionStopsWithAnError) {
    // FOREVER calls itself with n + 1 and has no stopping case. The call must end with code 36,
    // and the TWICE call that follows shows the connection still answers.
    db().createRoutine("KAVRO.FOREVER", "FUNCTION", {"p_n"},
                       "SELECT KAVRO.FOREVER(:p_n + 1) FROM dual");
    EXPECT_EQ(failureOf([&] { query("SELECT KAVRO.FOREVER(0) AS v FROM dual"); }).code, 36);
    // The connection is fine afterwards.
    EXPECT_EQ(value("SELECT KAVRO.TWICE(2) AS v FROM dual"), Value(4.0));
}

TEST_F(Routines, DefinitionsAreCheckedAndCanBeReplaced) {
    struct Case {
        std::string name;
        std::string kind;
        std::vector<std::string> parameters;
        std::string body;
        int code;
    };
    // Each bad definition is refused with the listed code. An unknown kind is 900 and malformed or
    // empty names are 904. Parameters that differ only in case (p_a, P_A) or contain a space are
    // 6550, and a body of only whitespace is 900.
    const std::vector<Case> cases = {
        {"KAVRO.F", "TRIGGER", {}, "SELECT 1 FROM dual", 900},
        {"KAVRO..F", "FUNCTION", {}, "SELECT 1 FROM dual", 904},
        {"A.B.C.D", "FUNCTION", {}, "SELECT 1 FROM dual", 904},
        {"", "FUNCTION", {}, "SELECT 1 FROM dual", 904},
        {"KAVRO.F", "FUNCTION", {"p_a", "P_A"}, "SELECT 1 FROM dual", 6550},
        {"KAVRO.F", "FUNCTION", {"p a"}, "SELECT 1 FROM dual", 6550},
        {"KAVRO.F", "FUNCTION", {}, "  \n ", 900},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failureOf([&] { db().createRoutine(c.name, c.kind, c.parameters, c.body); }).code,
                  c.code)
            << c.name << " " << c.kind;
    }
    // Every case used KAVRO.F, so this shows that no refused definition was kept.
    EXPECT_FALSE(db().hasRoutine("KAVRO.F"));

    // Name and kind are accepted in lower case and found under the upper-case name. A second
    // createRoutine with the same name replaces the body, so the answer goes from 41 to 42.
    db().createRoutine("kavro.answer", "function", {}, "SELECT 41 FROM dual");
    EXPECT_TRUE(db().hasRoutine("KAVRO.ANSWER"));
    EXPECT_EQ(value("SELECT KAVRO.ANSWER AS v FROM dual"), Value(41.0));
    db().createRoutine("KAVRO.ANSWER", "FUNCTION", {}, "SELECT 42 FROM dual");
    EXPECT_EQ(value("SELECT KAVRO.ANSWER AS v FROM dual"), Value(42.0));
}

TEST_F(Routines, RoutinesMadeOnAnotherConnectionAreSeen) {
    Connection& other = open(admin_, password_);
    // Translated once while the name is not yet a routine...
    EXPECT_NE(failureOf([&] { scalar(other, "SELECT KAVRO.LATER(1) AS v FROM dual"); }).code, 0);
    // The routine is created through db(), not through other. Other's next call still finds it (1
    // + 100 = 101), and other's hasRoutine agrees.
    db().createRoutine("KAVRO.LATER", "FUNCTION", {"p"}, "SELECT :p + 100 FROM dual");
    // ...and again once it is.
    EXPECT_EQ(scalar(other, "SELECT KAVRO.LATER(1) AS v FROM dual"), Value(101.0));
    EXPECT_TRUE(other.hasRoutine("KAVRO.LATER"));
}

}  // namespace
}  // namespace kavro::engine_tests
