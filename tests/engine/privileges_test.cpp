// Object privileges, roles, definer-rights routines, the administrator's rule for definitions and
// account locking, on an engine database with one table of the KAVRO schema.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <latch>
#include <map>
#include <thread>

#include "account_cases.h"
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
    int logon(const std::string& user, const std::string& password) {
        return failureOf(
                   [&] { engine::closeDatabase(engine::openDatabase(dir(), user, password)); })
            .code;
    }

    // A shared table of steps, the accounts under their own names.
    void runSteps(const std::vector<test::AccountStep>& steps) {
        test::AccountNames names{{"clerk_password", clerkPassword_}};
        for (const char* name : {"clerk", "readers", "writers", "inner_role", "outer_role",
                                 "other_role", "some_role", "other"}) {
            names[name] = name;
        }
        test::expectAccountSteps(
            steps, names, false, [this](test::Actor actor, const std::string& sql) {
                return codeOf(actor == test::Actor::Clerk ? clerk() : db(), sql);
            });
    }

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
    runSteps(test::roleSteps());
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
    runSteps(test::administratorOnlySteps());
    for (const char* statement : {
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
    runSteps(test::grantCheckSteps());
}

TEST_F(Privileges, TenFailedLogonsInARowLockTheAccountUntilTheAdministratorUnlocksIt) {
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

TEST_F(Privileges, WithTablesReadOnlyWhatTheReaderMay) {
    exec("CREATE TABLE kavro.secret (s NUMBER)");
    exec("INSERT INTO kavro.secret (s) VALUES (42)");
    exec("GRANT SELECT, INSERT ON kavro.t TO clerk");
    const char* const refused[] = {
        "SELECT s FROM kavro.secret",
        "WITH p AS (SELECT s FROM kavro.secret) SELECT s FROM p",
        "WITH p AS (SELECT * FROM (SELECT s FROM kavro.secret) q) SELECT s FROM p",
        "SELECT a FROM kavro.t WHERE EXISTS (WITH p AS (SELECT s FROM kavro.secret) "
        "SELECT 1 FROM p)",
        "WITH p AS (SELECT s FROM kavro.secret) SELECT a FROM kavro.t WHERE EXISTS "
        "(SELECT 1 FROM p WHERE p.s = 42)",
        "INSERT INTO kavro.t (a) WITH p AS (SELECT s FROM kavro.secret) SELECT s FROM p",
        "INSERT INTO kavro.t (a) SELECT 1 FROM dual WHERE EXISTS (WITH p AS (SELECT s FROM "
        "kavro.secret) SELECT 1 FROM p)",
    };
    for (const char* sql : refused) {
        EXPECT_EQ(clerkCode(sql), 942) << sql;
    }
    // A view of the catalogue lends its owner's rights, also read inside a WITH table (the
    // clerk's connection learns of the view made on another one); a WITH table named as the
    // view lends nothing.
    exec("CREATE VIEW kavro.big AS SELECT s FROM kavro.secret WHERE s > 40");
    exec("GRANT SELECT ON kavro.big TO clerk");
    EXPECT_EQ(rows(clerk(), "SELECT s FROM kavro.big"), std::vector<Row>{{Value(42.0)}});
    EXPECT_EQ(rows(clerk(), "WITH x AS (SELECT s FROM kavro.big) SELECT s FROM x"),
              std::vector<Row>{{Value(42.0)}});
    for (const char* sql : {"WITH big AS (SELECT s FROM kavro.secret) SELECT s FROM big",
                            "WITH \"BIG\" AS (SELECT s FROM kavro.secret) SELECT s FROM big",
                            "SELECT a FROM kavro.t WHERE EXISTS (WITH big AS (SELECT s FROM "
                            "kavro.secret) SELECT 1 FROM big)"}) {
        EXPECT_EQ(clerkCode(sql), 942) << sql;
    }
    EXPECT_EQ(value("SELECT count(*) FROM kavro.t"), Value(1.0));
}

// Rights are those of the moment a cursor runs, whenever it was prepared.
TEST_F(Privileges, ARevokeReachesCursorsPreparedBeforeIt) {
    exec("GRANT SELECT, INSERT ON kavro.t TO clerk");
    engine::Cursor insert(clerk(), "INSERT INTO kavro.t (a) VALUES (:a)");
    engine::Cursor select(clerk(), "SELECT a FROM kavro.t WHERE a = 5");
    insert.bind("a", Value(5.0));
    insert.execute();
    exec("REVOKE INSERT ON kavro.t FROM clerk");
    EXPECT_EQ(failureOf([&] { insert.execute(); }).code, 1031);
    select.execute();
    EXPECT_TRUE(select.fetch());
    EXPECT_FALSE(select.fetch());  // done, so that it holds no lock
    exec("REVOKE SELECT ON kavro.t FROM clerk");
    EXPECT_EQ(failureOf([&] { select.execute(); }).code, 942);
    // The same text again, its translation from the connection's cache, is refused as well.
    EXPECT_EQ(clerkCode("SELECT a FROM kavro.t WHERE a = 5"), 942);
    // Granted again, the same cursor runs.
    exec("GRANT SELECT ON kavro.t TO clerk");
    select.execute();
    EXPECT_TRUE(select.fetch());
    EXPECT_FALSE(select.fetch());
    EXPECT_EQ(value("SELECT count(*) FROM kavro.t WHERE a = 5"), Value(1.0));

    // SET ROLE replaces the rights a cursor was prepared under, too.
    exec("CREATE ROLE writers IDENTIFIED BY \"Wr1te\"");
    exec("CREATE ROLE readers");
    exec("GRANT INSERT ON kavro.t TO writers");
    exec("GRANT writers, readers TO clerk");
    ASSERT_EQ(clerkCode("SET ROLE writers IDENTIFIED BY \"Wr1te\""), 0);
    engine::Cursor written(clerk(), "INSERT INTO kavro.t (a) VALUES (6)");
    written.execute();
    ASSERT_EQ(clerkCode("SET ROLE readers"), 0);
    EXPECT_EQ(failureOf([&] { written.execute(); }).code, 1031);
    EXPECT_EQ(value("SELECT count(*) FROM kavro.t WHERE a = 6"), Value(1.0));
}

TEST_F(Privileges, TenWrongRolePasswordsEndSetRoleWithAPasswordOnTheConnection) {
    exec("CREATE ROLE writers IDENTIFIED BY \"Wr1te\"");
    exec("CREATE ROLE readers");
    exec("GRANT writers, readers TO clerk");
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(clerkCode("SET ROLE writers IDENTIFIED BY \"guess" + std::to_string(i) + "\""),
                  1979)
            << i;
    }
    // From here the right password is refused like a wrong one; roles without one still work.
    const Failure locked =
        failureOf([&] { clerk().execute("SET ROLE writers IDENTIFIED BY \"Wr1te\""); });
    EXPECT_EQ(locked.code, 28000);
    EXPECT_EQ(locked.message.find("Wr1te"), std::string::npos);
    EXPECT_EQ(clerkCode("SET ROLE readers"), 0);
    // A new logon starts afresh.
    Connection& again = open("CLERK", clerkPassword_);
    EXPECT_EQ(codeOf(again, "SET ROLE writers IDENTIFIED BY \"Wr1te\""), 0);
}

// A full disk: the attempt cannot be counted, so no password is checked, right or wrong; the
// catalogue stays as it was.
TEST_F(Privileges, LogonsThatCannotBeCountedAreRefusedUnchecked) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // No file of this process may grow: every write fails as on a full disk.
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &none);
        const int right = logon("clerk", clerkPassword_);
        const int wrong = logon("clerk", "wrong");
        ::_exit(right != 0 && right == wrong ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(value("SELECT count(*) FROM dual"), Value(1.0));
    EXPECT_EQ(logon("clerk", clerkPassword_), 0);
}

// Logons made at once are counted before their passwords are checked: however many there are,
// ten wrong passwords at most are checked before the account locks.
TEST(LogonLimit, LogonsMadeAtOnceCannotPassIt) {
    TempFolder folder;
    const std::string admin = "admin_" + randomText(6);
    const std::string password = randomText(24);
    // A slow hash, so that every logon is under way before the first one's check ends.
    engine::createDatabase(folder.str(), admin, password, engine::DatabaseOptions{100000});
    const std::string clerkPassword = randomText(16);
    {
        engine::ScopedConnection connection(folder.str(), admin, password);
        connection.get().execute("CREATE USER clerk IDENTIFIED BY \"" + clerkPassword + "\"");
    }
    constexpr int kLogons = 16;
    std::vector<int> codes(kLogons);
    std::latch start(kLogons);
    std::vector<std::thread> threads;
    for (int i = 0; i < kLogons; ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            codes[static_cast<std::size_t>(i)] =
                failureOf([&] { engine::ScopedConnection(folder.str(), "clerk", "wrong"); }).code;
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    std::map<int, int> counted;
    for (const int code : codes) {
        ++counted[code];
    }
    EXPECT_EQ(counted, (std::map<int, int>{{1017, 10}, {28000, kLogons - 10}}));
    EXPECT_EQ(
        failureOf([&] { engine::ScopedConnection(folder.str(), "clerk", clerkPassword); }).code,
        28000);
}

}  // namespace
}  // namespace kavro::engine_tests
