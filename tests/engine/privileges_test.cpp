// Object privileges, roles, definer-rights routines, the administrator's rule for definitions and
// account locking, on an engine database with one table of the KAVRO schema.
#include "engine_fixture.h"

namespace kavro::engine_tests {
namespace {

class Privileges : public EngineTest {
  protected:
    Privileges() : clerkPassword_(randomText(16)) {
        exec("CREATE TABLE kavro.t (a NUMBER)");
        exec("INSERT INTO kavro.t (a) VALUES (1)");
        exec("CREATE USER clerk IDENTIFIED BY \"" + clerkPassword_ + "\"");
    }

    Connection& clerk() {
        if (!clerk_) {
            clerk_ = &open("CLERK", clerkPassword_);
        }
        return *clerk_;
    }
    int codeOf(Connection& connection, const std::string& sql) {
        return failureOf([&] { connection.execute(sql); }).code;
    }
    int clerkCode(const std::string& sql) { return codeOf(clerk(), sql); }

    std::string clerkPassword_;
    Connection* clerk_ = nullptr;
};

struct KindCase {
    const char* privilege;
    const char* statement;
};
const KindCase kKinds[] = {
    {"SELECT", "SELECT a FROM kavro.t"},
    {"INSERT", "INSERT INTO kavro.t (a) VALUES (2)"},
    {"UPDATE", "UPDATE kavro.t SET a = 3"},
    {"DELETE", "DELETE kavro.t"},
};

TEST_F(Privileges, EachKindIsRefusedUntilGrantedAndAgainOnceRevoked) {
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.privilege);
        // Without any privilege on it the table does not exist for the user, as in Oracle.
        EXPECT_EQ(clerkCode(c.statement), 942);
        exec(std::string("GRANT ") + c.privilege + " ON kavro.t TO clerk");
        EXPECT_EQ(clerkCode(c.statement), 0);
        // One kind grants no other.
        for (const KindCase& other : kKinds) {
            if (std::string(other.privilege) != c.privilege) {
                EXPECT_EQ(clerkCode(other.statement), 1031) << other.privilege;
            }
        }
        exec(std::string("REVOKE ") + c.privilege + " ON kavro.t FROM clerk");
        EXPECT_EQ(clerkCode(c.statement), 942);
    }
    // The catalogue and the session state stay out of reach whatever is granted.
    exec("GRANT ALL ON kavro.t TO clerk");
    EXPECT_NE(clerkCode("SELECT * FROM main.\"KAVRO$PRIVILEGES\""), 0);
    EXPECT_EQ(clerkCode("INSERT INTO temp.kavro_session_state (name, value) VALUES ('X', 1)"),
              1031);
    EXPECT_EQ(clerkCode("SELECT dummy FROM dual"), 0);
}

TEST_F(Privileges, RolesGiveWhatTheyHoldAndPasswordRolesOnlyAfterSetRole) {
    exec("CREATE ROLE readers");
    exec("CREATE ROLE writers IDENTIFIED BY \"Wr1te\"");
    exec("CREATE ROLE inner_role");
    exec("GRANT SELECT ON kavro.t TO inner_role");
    exec("GRANT inner_role TO readers");  // roles hold roles
    exec("GRANT INSERT ON kavro.t TO writers");
    exec("GRANT readers, writers TO clerk");

    // At logon the role without a password is enabled, with the role it holds.
    EXPECT_EQ(clerkCode("SELECT a FROM kavro.t"), 0);
    EXPECT_EQ(clerkCode("INSERT INTO kavro.t (a) VALUES (5)"), 1031);
    EXPECT_EQ(clerkCode("SET ROLE writers"), 1979);
    EXPECT_EQ(clerkCode("SET ROLE writers IDENTIFIED BY \"wr1te\""), 1979);
    EXPECT_EQ(clerkCode("INSERT INTO kavro.t (a) VALUES (5)"), 1031);
    EXPECT_EQ(clerkCode("SET ROLE writers IDENTIFIED BY \"Wr1te\""), 0);
    EXPECT_EQ(clerkCode("INSERT INTO kavro.t (a) VALUES (5)"), 0);
    // SET ROLE replaces the enabled roles, as Oracle's does.
    EXPECT_EQ(clerkCode("SELECT a FROM kavro.t"), 1031);  // seen through INSERT, not readable
    EXPECT_EQ(clerkCode("SET ROLE readers"), 0);
    EXPECT_EQ(clerkCode("SELECT a FROM kavro.t"), 0);

    // Revoking takes effect on the open connection from its next statement.
    exec("REVOKE readers FROM clerk");
    EXPECT_EQ(clerkCode("SELECT a FROM kavro.t"), 942);
    EXPECT_EQ(clerkCode("SET ROLE readers"), 1924);
}

TEST_F(Privileges, RoutinesRunWithTheirOwnersRights) {
    db().createRoutine("KAVRO.PKG_T.COUNT_ROWS", "FUNCTION", {}, "SELECT count(*) FROM kavro.t");
    db().createRoutine("KAVRO.PKG_T.ADD_ROW", "PROCEDURE", {"p_a"},
                       "INSERT INTO kavro.t (a) VALUES (:p_a)");
    db().createRoutine("KAVRO.CLEAR_ROWS", "PROCEDURE", {}, "DELETE kavro.t WHERE a > 1");
    const std::string count = "SELECT kavro.pkg_t.count_rows n FROM dual";
    const std::string add = "BEGIN KAVRO.PKG_T.ADD_ROW(7); END;";

    EXPECT_EQ(clerkCode(count), 1031);
    EXPECT_EQ(clerkCode(add), 1031);
    // A package's grant covers its routines; the caller needs nothing on the table.
    exec("GRANT EXECUTE ON kavro.pkg_t TO clerk");
    EXPECT_EQ(clerkCode(add), 0);
    const Value counted = scalar(clerk(), count);
    EXPECT_EQ(counted.isInteger() ? static_cast<double>(counted.asInteger()) : counted.asFloat(),
              2);
    EXPECT_EQ(clerkCode("SELECT a FROM kavro.t"), 942);
    EXPECT_EQ(clerkCode("INSERT INTO kavro.t (a) VALUES (8)"), 942);
    // A routine's own grant.
    EXPECT_EQ(clerkCode("BEGIN KAVRO.CLEAR_ROWS; END;"), 1031);
    exec("GRANT EXECUTE ON kavro.clear_rows TO clerk");
    EXPECT_EQ(clerkCode("BEGIN KAVRO.CLEAR_ROWS; END;"), 0);
    EXPECT_EQ(rows(db(), "SELECT a FROM kavro.t").size(), 1u);
    exec("REVOKE EXECUTE ON kavro.pkg_t FROM clerk");
    EXPECT_EQ(clerkCode(count), 1031);

    // A routine may not change rights while it runs.
    EXPECT_EQ(failureOf([&] {
                  db().createRoutine("KAVRO.GRANT_ALL", "PROCEDURE", {},
                                     "GRANT SELECT ON kavro.t TO clerk");
              }).code,
              6550);
}

TEST_F(Privileges, DefinitionsAndAccountsNeedTheAdministratorOrTheSchemasOwner) {
    db().createRoutine("KAVRO.F", "FUNCTION", {}, "SELECT 1 FROM dual");
    exec("CREATE ROLE some_role");
    for (const char* statement : {
             "CREATE USER other IDENTIFIED BY pw",
             "CREATE ROLE other_role",
             "GRANT SELECT ON kavro.t TO clerk",
             "GRANT some_role TO clerk",
             "REVOKE some_role FROM clerk",
             "ALTER USER clerk ACCOUNT UNLOCK",
             "CREATE TABLE kavro.mine (a NUMBER)",
             "CREATE INDEX kavro.t_a ON kavro.t (a)",
             "ALTER TABLE kavro.t ADD (b NUMBER)",
             "DROP TABLE kavro.t",
             "CREATE TABLE mine (a NUMBER)",
         }) {
        EXPECT_EQ(clerkCode(statement), 1031) << statement;
    }
    EXPECT_EQ(failureOf([&] {
                  clerk().createRoutine("KAVRO.G", "FUNCTION", {}, "SELECT 1 FROM dual");
              }).code,
              1031);
    EXPECT_EQ(failureOf([&] { clerk().createUser("other", "pw"); }).code, 1031);
    // A user may change its own password, nobody else's.
    EXPECT_EQ(clerkCode("ALTER USER clerk IDENTIFIED BY \"" + clerkPassword_ + "\""), 0);

    // The user named as a schema owns it: it defines, uses and grants its objects there, and
    // nothing elsewhere.
    const std::string ownerPassword = randomText(16);
    exec("CREATE USER kavro_fin IDENTIFIED BY \"" + ownerPassword + "\"");
    Connection& owner = open("KAVRO_FIN", ownerPassword);
    EXPECT_EQ(codeOf(owner, "CREATE TABLE kavro_fin.own (a NUMBER)"), 0);
    EXPECT_EQ(codeOf(owner, "INSERT INTO kavro_fin.own (a) VALUES (1)"), 0);
    EXPECT_EQ(codeOf(owner, "CREATE VIEW kavro_fin.own_view AS SELECT a FROM kavro_fin.own"), 0);
    EXPECT_EQ(failureOf([&] {
                  owner.createRoutine("KAVRO_FIN.OWN_COUNT", "FUNCTION", {},
                                      "SELECT count(*) FROM kavro_fin.own");
              }).code,
              0);
    EXPECT_EQ(codeOf(owner, "GRANT SELECT ON kavro_fin.own_view TO clerk"), 0);
    // The session state is kept by routines, whoever owns them, and by nothing else.
    EXPECT_EQ(failureOf([&] {
                  owner.createRoutine("KAVRO_FIN.REMEMBER", "PROCEDURE", {"p_value"},
                                      "DELETE temp.kavro_session_state WHERE name = 'FIN';"
                                      "INSERT INTO temp.kavro_session_state (name, value) "
                                      "VALUES ('FIN', :p_value)");
              }).code,
              0);
    EXPECT_EQ(codeOf(owner, "BEGIN KAVRO_FIN.REMEMBER(3); END;"), 0);
    EXPECT_EQ(codeOf(owner, "DELETE temp.kavro_session_state"), 1031);
    EXPECT_EQ(codeOf(owner, "CREATE TABLE kavro.theirs (a NUMBER)"), 1031);
    EXPECT_EQ(codeOf(owner, "SELECT a FROM kavro.t"), 942);
    EXPECT_EQ(codeOf(owner, "GRANT SELECT ON kavro.t TO clerk"), 1031);
    EXPECT_EQ(codeOf(owner, "CREATE USER third IDENTIFIED BY pw"), 1031);
    // A view is read with its owner's rights.
    EXPECT_EQ(clerkCode("SELECT a FROM kavro_fin.own_view"), 0);
    EXPECT_EQ(clerkCode("SELECT a FROM kavro_fin.own"), 942);
}

TEST_F(Privileges, GrantsAreChecked) {
    db().createRoutine("KAVRO.PKG_T.F", "FUNCTION", {}, "SELECT 1 FROM dual");
    exec("CREATE ROLE outer_role");
    exec("CREATE ROLE inner_role");
    exec("GRANT inner_role TO outer_role");
    const struct {
        const char* statement;
        int code;
    } cases[] = {
        {"GRANT SELECT ON kavro.nothing TO clerk", 942},
        {"GRANT SELECT ON kavro_ven.t TO clerk", 942},
        {"GRANT SELECT ON t TO clerk", 942},
        {"GRANT EXECUTE ON kavro.t TO clerk", 2224},
        {"GRANT SELECT ON kavro.pkg_t TO clerk", 2225},
        {"GRANT SELECT ON kavro.t TO nobody", 1917},
        {"GRANT no_role TO clerk", 1919},
        {"GRANT outer_role TO inner_role", 1934},
        {"GRANT outer_role TO outer_role", 1934},
        {"REVOKE SELECT ON kavro.t FROM clerk", 1927},
        {"REVOKE outer_role FROM clerk", 1951},
        {"GRANT SELECT ON kavro.t clerk", 941},
        {"CREATE USER x", 1938},
        {"ALTER USER nobody ACCOUNT UNLOCK", 1918},
        {"CREATE USER clerk IDENTIFIED BY pw", 1920},
        {"CREATE ROLE clerk", 1921},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failureOf([&] { exec(c.statement); }).code, c.code) << c.statement;
    }
    // A GRANT to several grantees is all or nothing.
    EXPECT_EQ(failureOf([&] { exec("GRANT SELECT ON kavro.t TO clerk, nobody"); }).code, 1917);
    EXPECT_EQ(clerkCode("SELECT a FROM kavro.t"), 942);
}

TEST_F(Privileges, TenFailedLogonsInARowLockTheAccountUntilTheAdministratorUnlocksIt) {
    const auto logon = [&](const std::string& user, const std::string& password) {
        return failureOf(
                   [&] { engine::closeDatabase(engine::openDatabase(dir(), user, password)); })
            .code;
    };
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(logon("clerk", "wrong"), 1017);
    }
    // A success resets the count.
    EXPECT_EQ(logon("clerk", clerkPassword_), 0);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(logon("clerk", "wrong"), 1017);
    }
    EXPECT_EQ(logon("clerk", clerkPassword_), 0);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(logon("clerk", "wrong"), 1017) << i;
    }
    EXPECT_EQ(logon("clerk", clerkPassword_), 28000);
    EXPECT_EQ(logon("clerk", "wrong"), 28000);

    exec("ALTER USER clerk ACCOUNT UNLOCK");
    EXPECT_EQ(logon("clerk", clerkPassword_), 0);
    exec("ALTER USER clerk ACCOUNT LOCK");
    EXPECT_EQ(logon("clerk", clerkPassword_), 28000);
    exec("ALTER USER clerk ACCOUNT UNLOCK");
    // Unlocking clears the count: nine more failures leave it open.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(logon("clerk", "wrong"), 1017);
    }
    EXPECT_EQ(logon("clerk", clerkPassword_), 0);

    // The administrator's account, which nobody could unlock, never locks.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(logon(admin_, "wrong"), 1017);
    }
    EXPECT_EQ(logon(admin_, password_), 0);
}

}  // namespace
}  // namespace kavro::engine_tests
