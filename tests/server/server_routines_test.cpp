// Stored routines on the server: made through the engine, called in SQL with Oracle's rules (the
// owner's rights inside, EXECUTE needed to call, USER the caller), RAISE_APPLICATION_ERROR's code
// and text, and the demo's own routines against tables of the test.
#include <filesystem>
#include <functional>

#include "demo/routine_file.h"
#include "server_fixture.h"

namespace kavro::engine_tests {
namespace {

// The test's user owns a schema KAVRO of this database, as the demo's owner does.
class ServerRoutines : public ServerTest {
  protected:
    ServerRoutines() {
        serverExec("ALTER SCHEMA \"KAVRO\" OWNER TO \"" + owner() + "\"");
        db().createRoutine("KAVRO.TWICE", "FUNCTION", {"p_x"}, "SELECT :p_x * 2 FROM dual");
        db().createRoutine("KAVRO.LABEL", "FUNCTION RETURN VARCHAR2",
                           {"p_code NUMBER", "p_name VARCHAR2"},
                           "SELECT :p_name || ' (' || :p_code || ')' FROM dual WHERE :p_code > 0");
        db().createRoutine("KAVRO.PKG_DATA.NEXT_DAY", "FUNCTION RETURN DATE", {"p_day DATE"},
                           "SELECT :p_day + 1 FROM dual");
        db().createRoutine("KAVRO.CHECK_POSITIVE", "FUNCTION", {"p_x NUMBER"},
                           "SELECT CASE WHEN :p_x > 0 THEN 1 "
                           "ELSE RAISE_APPLICATION_ERROR(-20001, 'Valor inválido: ' || :p_x) END "
                           "FROM dual");
    }
    ~ServerRoutines() override {
        for (Connection* c : others_) {
            engine::closeDatabase(*c);
        }
    }

    std::string owner() const { return engine::upperName(user()); }
    // A connection of another login role of the server.
    Connection& logOn(const ServerRole& role) {
        others_.push_back(&engine::openDatabase(uri(), role.name(), role.password()));
        return *others_.back();
    }

  private:
    std::vector<Connection*> others_;
};

TEST_F(ServerRoutines, FunctionsGiveTheirValueInsideSql) {
    struct Case {
        const char* sql;
        Params params;
        Value expected;
    };
    const std::vector<Case> cases = {
        // An undeclared parameter takes text and reads it back as a number where one is wanted.
        {"SELECT KAVRO.TWICE(21) AS v FROM dual", {}, Value(42.0)},
        {"SELECT kavro.twice(kavro.twice(:x)) AS v FROM dual", {{"x", Value(1.5)}}, Value(6.0)},
        {"SELECT KAVRO.LABEL(7, 'Sete') AS v FROM dual", {}, Value("Sete (7)")},
        // Named notation, in any order.
        {"SELECT KAVRO.LABEL(p_name => 'Oito', p_code => 8) AS v FROM dual", {}, Value("Oito (8)")},
        // Text where a number is declared is converted as Oracle converts it.
        {"SELECT KAVRO.LABEL('9', 9) AS v FROM dual", {}, Value("9 (9)")},
        // The body's query gives no row: Null.
        {"SELECT KAVRO.LABEL(0, 'Zero') AS v FROM dual", {}, Value()},
        {"SELECT KAVRO.CHECK_POSITIVE(3) AS v FROM dual", {}, Value(1.0)},
        {"SELECT count(*) AS v FROM dual WHERE KAVRO.TWICE(2) = 4", {}, Value(1.0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(value(c.sql, c.params), c.expected) << c.sql;
    }
    // A packaged function's DATE is a date to the client.
    engine::DateTime day;
    ASSERT_TRUE(engine::parseDateTime("2024-03-01 10:00:00", day));
    engine::DateTime expected;
    ASSERT_TRUE(engine::parseDateTime("2024-03-02 10:00:00", expected));
    EXPECT_EQ(value("SELECT KAVRO.PKG_DATA.NEXT_DAY(:d) AS v FROM dual", {{"d", Value(day)}}),
              Value(expected));
}

TEST_F(ServerRoutines, CallErrorsNameTheRoutineAsEmbedded) {
    db().createRoutine("KAVRO.PKG_KAVRO.FORGET", "PROCEDURE", {"p_x"}, "SELECT :p_x FROM dual");
    struct Case {
        const char* sql;
        int code;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"SELECT KAVRO.NOPE(1) AS v FROM dual", 904, "invalid identifier"},
        {"SELECT KAVRO.TWICE(1, 2) AS v FROM dual", 6550, "PLS-00306"},
        {"SELECT KAVRO.TWICE AS v FROM dual", 6550, "'TWICE'"},
        {"SELECT KAVRO.PKG_KAVRO.FORGET(1) AS v FROM dual", 6550, "PLS-00222"},
        {"SELECT KAVRO.LABEL(p_nome => 'x', p_code => 1) AS v FROM dual", 6553, "PLS-00306"},
    };
    for (const auto& c : cases) {
        const Failure f = failureOf([&] { query(c.sql); });
        EXPECT_EQ(f.code, c.code) << c.sql << " -> " << f.message;
        EXPECT_NE(f.message.find(c.says), std::string::npos) << c.sql << " -> " << f.message;
    }
}

TEST_F(ServerRoutines, ABodyThatCannotRunIsRefusedAndLeavesNothing) {
    struct Case {
        const char* kind;
        std::vector<std::string> parameters;
        const char* body;
        int code;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"FUNCTION", {}, "SELECT x FROM kavro.no_such_table", 942, ""},
        {"FUNCTION", {}, "SELECT no_such_column FROM dual", 904, "NO_SUCH_COLUMN"},
        {"FUNCTION", {"p_a"}, "SELECT :p_b FROM dual", 6550, "PLS-00049: bad bind variable 'P_B'"},
        {"FUNCTION", {}, "DELETE FROM kavro.notes", 6550, "PLS-00103"},
        {"PROCEDURE", {}, "DELETE FROM kavro.notes; DELETE FROM kavro.gone", 942, ""},
        {"FUNCTION", {}, "SELECT KAVRO.NOPE(1) FROM dual", 904, ""},
    };
    exec("CREATE TABLE kavro.notes (txt VARCHAR2(40))");
    for (const auto& c : cases) {
        const Failure f =
            failureOf([&] { db().createRoutine("KAVRO.BROKEN", c.kind, c.parameters, c.body); });
        EXPECT_EQ(f.code, c.code) << c.body << " -> " << f.message;
        EXPECT_NE(f.message.find(c.says), std::string::npos) << c.body << " -> " << f.message;
        EXPECT_FALSE(db().hasRoutine("KAVRO.BROKEN")) << c.body;
    }
    // A failure inside the user's transaction undoes the routine alone.
    {
        engine::Transaction transaction(db());
        exec("INSERT INTO kavro.notes VALUES ('kept')");
        EXPECT_EQ(failureOf([&] {
                      db().createRoutine("KAVRO.BROKEN", "FUNCTION", {}, "SELECT 1 FROM nowhere");
                  }).code,
                  942);
        transaction.commit();
    }
    EXPECT_EQ(value("SELECT txt FROM kavro.notes"), Value("kept"));
    EXPECT_FALSE(db().hasRoutine("KAVRO.BROKEN"));
}

TEST_F(ServerRoutines, RemadeRoutinesReplaceTheOldOnesAndAreSeenByOtherConnections) {
    Connection& other = open();
    // Translated once while the name is not yet a routine...
    EXPECT_NE(failureOf([&] { scalar(other, "SELECT KAVRO.ANSWER AS v FROM dual"); }).code, 0);
    db().createRoutine("kavro.answer", "function", {}, "SELECT 41 FROM dual");
    // ...and again once it is.
    EXPECT_EQ(scalar(other, "SELECT KAVRO.ANSWER AS v FROM dual"), Value(41.0));
    // A different signature and result: the routine of that name is replaced, not overloaded.
    db().createRoutine("KAVRO.ANSWER", "FUNCTION RETURN VARCHAR2", {"p_x NUMBER"},
                       "SELECT 'x' || :p_x FROM dual");
    EXPECT_EQ(value("SELECT KAVRO.ANSWER(42) AS v FROM dual"), Value("x42"));
    EXPECT_TRUE(other.hasRoutine("KAVRO.ANSWER"));
}

TEST_F(ServerRoutines, OracleRightsHoldOnTheServer) {
    exec("CREATE TABLE kavro.secret (n NUMBER)");
    exec("INSERT INTO kavro.secret VALUES (7)");
    db().createRoutine("KAVRO.SECRET_SUM", "FUNCTION", {}, "SELECT sum(n) FROM kavro.secret");
    db().createRoutine("KAVRO.WHO", "FUNCTION", {}, "SELECT USER FROM dual");
    ServerRole clerk;
    const std::string grantee = "\"" + clerk.name() + "\"";
    // What was granted to the role goes before the role does.
    struct Revoke {
        std::function<void()> revoke;
        ~Revoke() {
            try {
                revoke();
            } catch (const std::exception&) {
                // The server went first.
            }
        }
    } revoke{[this, grantee] { serverExec("DROP OWNED BY " + grantee); }};
    serverExec("GRANT USAGE ON SCHEMA \"KAVRO\" TO " + grantee);
    Connection& c = logOn(clerk);

    // Made without a grant, a routine is its owner's alone: EXECUTE is revoked from PUBLIC.
    EXPECT_EQ(failureOf([&] { scalar(c, "SELECT KAVRO.SECRET_SUM AS v FROM dual"); }).code, 1031);
    serverExec("GRANT EXECUTE ON FUNCTION \"KAVRO\".\"SECRET_SUM\"() TO " + grantee);
    serverExec("GRANT EXECUTE ON FUNCTION \"KAVRO\".\"WHO\"() TO " + grantee);
    // The body reads with its owner's rights a table the caller may not read itself.
    EXPECT_EQ(scalar(c, "SELECT KAVRO.SECRET_SUM AS v FROM dual"), Value(7.0));
    EXPECT_EQ(failureOf([&] { scalar(c, "SELECT n FROM kavro.secret"); }).code, 942);
    // USER inside the routine is the caller, as Oracle's is.
    EXPECT_EQ(scalar(c, "SELECT KAVRO.WHO AS v FROM dual"), Value(clerk.name()));
    EXPECT_EQ(value("SELECT KAVRO.WHO AS v FROM dual"), Value(owner()));

    // From a block too: EXECUTE needed, the owner's rights inside.
    db().createRoutine("KAVRO.PKG_SECRET.PUT", "PROCEDURE", {"p_n NUMBER"},
                       "INSERT INTO kavro.secret VALUES (:p_n)");
    EXPECT_EQ(failureOf([&] { c.execute("BEGIN KAVRO.PKG_SECRET.PUT(1); END;"); }).code, 1031);
    serverExec("GRANT EXECUTE ON PROCEDURE \"KAVRO\".\"PKG_SECRET.PUT\"(numeric) TO " + grantee);
    c.execute("BEGIN KAVRO.PKG_SECRET.PUT(:n); END;", {{"n", Value(3)}});
    EXPECT_EQ(value("SELECT sum(n) FROM kavro.secret"), Value(10.0));
    exec("DELETE FROM kavro.secret WHERE n = 3");

    // Made again, the routine keeps what was granted on it.
    db().createRoutine("KAVRO.SECRET_SUM", "FUNCTION", {}, "SELECT sum(n) * 2 FROM kavro.secret");
    EXPECT_EQ(scalar(c, "SELECT KAVRO.SECRET_SUM AS v FROM dual"), Value(14.0));

    // Only the schema's owner (or the server's administrator) makes routines in it.
    serverExec("GRANT CREATE ON SCHEMA \"KAVRO\" TO " + grantee);
    EXPECT_EQ(failureOf([&] {
                  c.createRoutine("KAVRO.MINE", "FUNCTION", {}, "SELECT 1 FROM dual");
              }).code,
              1031);
    EXPECT_FALSE(db().hasRoutine("KAVRO.MINE"));
}

TEST_F(ServerRoutines, TheAdministratorMakesRoutinesThatRunWithTheSchemaOwnersRights) {
    exec("CREATE TABLE kavro.secret (n NUMBER)");
    exec("INSERT INTO kavro.secret VALUES (5)");
    // The server's account, named in quotes: its name keeps its case.
    Connection& admin = engine::openDatabase(uri(), "\"" + test::PgTestDatabase::adminUser() + "\"",
                                             test::PgTestDatabase::adminPassword());
    admin.createRoutine("KAVRO.SECRET_SUM", "FUNCTION", {}, "SELECT sum(n) FROM kavro.secret");
    engine::closeDatabase(admin);
    // Made by the administrator, owned (and so run) by the schema's owner, who may use it.
    EXPECT_EQ(value("SELECT KAVRO.SECRET_SUM AS v FROM dual"), Value(5.0));
    EXPECT_NO_THROW(
        serverExec("DO $$ BEGIN IF (SELECT proowner::regrole::text FROM pg_proc WHERE proname = "
                   "'SECRET_SUM') <> '\"" +
                   owner() + "\"' THEN RAISE EXCEPTION 'owned by another role'; END IF; END $$"));
}

TEST_F(ServerRoutines, RaiseApplicationErrorReachesTheClientWithItsCodeAndText) {
    struct Case {
        const char* sql;
        int code;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"SELECT KAVRO.CHECK_POSITIVE(-2) AS v FROM dual", 20001, "ORA-20001: Valor inválido: -2"},
        {"SELECT RAISE_APPLICATION_ERROR(-20999, 'ORA-00001: not mine') FROM dual", 20999,
         "ORA-20999: ORA-00001: not mine"},
        {"SELECT RAISE_APPLICATION_ERROR(-20000, NULL) FROM dual", 20000, "ORA-20000: "},
        {"SELECT RAISE_APPLICATION_ERROR(-19999, 'x') FROM dual", 21000,
         "ORA-21000: error number argument to raise_application_error of -19999 is out of range"},
    };
    for (const auto& c : cases) {
        const Failure f = failureOf([&] { query(c.sql); });
        EXPECT_EQ(f.code, c.code) << c.sql;
        EXPECT_EQ(f.message, c.message) << c.sql;
    }
}

// The demo's routines, from their files, against tables of the test with the demo's columns.
TEST_F(ServerRoutines, TheDemosPermissionAndMessageRoutinesAnswerAsEmbedded) {
    exec(
        "CREATE TABLE kavro.permissao_empresa (usuario VARCHAR2(30) NOT NULL, "
        "codigo_empresa NUMBER(4) NOT NULL)");
    exec("CREATE TABLE kavro.mensagem_erro (codigo_erro VARCHAR2(9), mensagem VARCHAR2(4000))");
    exec("INSERT INTO kavro.permissao_empresa VALUES (:u, 1)", {{"u", owner()}});
    exec("INSERT INTO kavro.mensagem_erro VALUES ('ORA-00001', 'Registro duplicado.')");
    exec("INSERT INTO kavro.mensagem_erro VALUES ('ORA-20001', 'Empresa não permitida.')");
    const auto all = demo::readRoutines(std::filesystem::path(KAVRO_SQL_DIR) / "routines");
    for (const auto& r : all) {
        if (r.name == "KAVRO.PERMISSAO_EMPRESA" || r.name == "KAVRO.PKG_ERRO.MENSAGEM_ERRO") {
            db().createRoutine(r.name, r.kind, r.parameters, r.body);
        }
    }
    EXPECT_EQ(value("SELECT count(*) FROM dual WHERE KAVRO.PERMISSAO_EMPRESA(1) = 1"), Value(1.0));
    EXPECT_EQ(value("SELECT KAVRO.PERMISSAO_EMPRESA(:e) FROM dual", {{"e", Value(2)}}), Value(0.0));
    // The error dialog's statement: the first known code in the text, or the text itself.
    const char* readable = "select kavro.pkg_erro.mensagem_erro(:1) mensagem from dual";
    EXPECT_EQ(value(readable, {{"1", "ORA-06512: at line 1\nORA-20001: x\nORA-00001: y"}}),
              Value("Empresa não permitida."));
    EXPECT_EQ(value(readable, {{"1", "something else"}}), Value("something else"));
}

}  // namespace
}  // namespace kavro::engine_tests
