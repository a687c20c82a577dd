// Users, roles, grants, password roles and locked accounts on the PostgreSQL server: the shared
// tables of Oracle's answers, rights seen by the user's other connections, the logon of a locked
// account, and no password in a message or in a command the server shows.
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "account_cases.h"
#include "demo/script.h"
#include "server_fixture.h"

namespace kavro::engine_tests {
namespace {

std::string lowerText(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return text;
}

// A libpq connection to the test database as the server's superuser, for what the tests look at
// or hold on the server itself.
class Superuser {
  public:
    explicit Superuser(const std::string& uri) {
        const std::string user = test::PgTestDatabase::adminUser();
        const std::string password = test::PgTestDatabase::adminPassword();
        const char* keywords[] = {"dbname", "user", "password", nullptr};
        const char* values[] = {uri.c_str(), user.c_str(), password.c_str(), nullptr};
        conn_.reset(PQconnectdbParams(keywords, values, 1));
        if (!conn_ || PQstatus(conn_.get()) != CONNECTION_OK) {
            throw std::runtime_error("the PostgreSQL test server does not answer");
        }
    }
    // The first value of the first row ("" when none).
    std::string value(const std::string& sql) {
        engine::pg::ResultHandle result(PQexec(conn_.get(), sql.c_str()));
        const auto status = PQresultStatus(result.get());
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            throw std::runtime_error(sql + ": " + PQerrorMessage(conn_.get()));
        }
        return status == PGRES_TUPLES_OK && PQntuples(result.get()) > 0
                   ? PQgetvalue(result.get(), 0, 0)
                   : "";
    }

  private:
    engine::pg::ConnHandle conn_;
};

class ServerAccounts : public ServerTest {
  protected:
    ServerAccounts()
        : suffix_(lowerText(randomText(8))),
          superuser_(uri()),
          adminPassword_(randomText(20)),
          clerkPassword_(randomText(16)) {
        // The administrator may create roles, as the engine's administrator on a server must, and
        // owns the schema KAVRO with its table T.
        const std::string admin = name("admin");
        superuser_.value("CREATE ROLE \"" + admin + "\" LOGIN CREATEROLE PASSWORD '" +
                         adminPassword_ + "'");
        superuser_.value("GRANT CREATE ON DATABASE " + uri().substr(uri().rfind('/') + 1) +
                         " TO \"" + admin + "\"");
        superuser_.value("ALTER SCHEMA \"KAVRO\" OWNER TO \"" + admin + "\"");
        admin_ = &connect(lowerText(admin), adminPassword_);
        admin_->execute("CREATE TABLE kavro.t (a NUMBER)");
        admin_->execute("INSERT INTO kavro.t (a) VALUES (1)");
        admin_->execute("CREATE USER " + name("clerk") + " IDENTIFIED BY \"" + clerkPassword_ +
                        "\"");
    }

    ~ServerAccounts() override {
        connections_.clear();
        // The accounts are the server's: they go with what they hold in this database.
        try {
            superuser_.value(
                "DO $$ DECLARE r name; BEGIN FOR r IN SELECT rolname FROM pg_roles WHERE rolname "
                "LIKE '%\\_" +
                upper(suffix_) + "' OR rolname LIKE '%\\_" + upper(suffix_) +
                " set' LOOP EXECUTE format('DROP OWNED BY %I', r); EXECUTE format('DROP ROLE %I', "
                "r); END LOOP; END $$");
        } catch (const std::exception&) {
            // The server went first; pg_virtualenv removes the whole cluster at the end.
        }
    }

    static std::string upper(const std::string& text) { return engine::upperName(text); }
    // The server role of one of this test's accounts.
    std::string name(const std::string& key) const { return upper(key + "_" + suffix_); }

    Connection& connect(const std::string& user, const std::string& password) {
        connections_.push_back(std::make_unique<engine::ScopedConnection>(uri(), user, password));
        return connections_.back()->get();
    }
    Connection& admin() { return *admin_; }
    Connection& clerk() {
        if (!clerk_) {
            clerk_ = &connect(name("clerk"), clerkPassword_);
        }
        return *clerk_;
    }
    int codeOf(Connection& connection, const std::string& sql) {
        return failureOf([&] { connection.execute(sql); }).code;
    }
    int logon(const std::string& user, const std::string& password) {
        return failureOf([&] { engine::ScopedConnection(uri(), user, password); }).code;
    }

    // The shared tables, with this test's accounts.
    void runSteps(const std::vector<test::AccountStep>& steps) {
        test::AccountNames names{{"clerk_password", clerkPassword_}};
        for (const char* key : {"clerk", "readers", "writers", "inner_role", "outer_role",
                                "other_role", "some_role", "other"}) {
            names[key] = name(key);
        }
        test::expectAccountSteps(
            steps, names, true, [this](test::Actor actor, const std::string& sql) {
                return codeOf(actor == test::Actor::Clerk ? clerk() : admin(), sql);
            });
    }

    // Makes a stored routine as the routines' developer names them ("SCHEMA"."PKG.NAME"), owned by
    // the administrator and not executable by PUBLIC.
    void routine(const std::string& schema, const std::string& routineName) {
        const std::string signature = "\"" + schema + "\".\"" + routineName + "\"()";
        superuser_.value("CREATE FUNCTION " + signature +
                         " RETURNS numeric LANGUAGE sql SECURITY DEFINER SET search_path = "
                         "pg_catalog, pg_temp AS 'SELECT 1'");
        superuser_.value("ALTER FUNCTION " + signature + " OWNER TO \"" + name("admin") + "\"");
        superuser_.value("REVOKE EXECUTE ON FUNCTION " + signature + " FROM PUBLIC");
    }

    // The text of the command `call` has the server run while `lock` (taken by the superuser in a
    // transaction of its own) holds it back: what the server's activity view shows of it.
    std::string commandSeenByTheServer(const std::string& lock, const std::function<void()>& call) {
        Superuser holder(uri());
        holder.value("BEGIN");
        holder.value(lock);
        const std::string holderPid = holder.value("SELECT pg_backend_pid()");
        Failure failure;
        std::thread caller([&] { failure = failureOf(call); });
        // The command held back by this lock, not one that waits for something else meanwhile
        // (other sessions of the server make and drop roles too).
        const std::string heldBack = "SELECT query FROM pg_stat_activity WHERE usename = '" +
                                     name("admin") + "' AND " + holderPid +
                                     " = ANY (pg_blocking_pids(pid))";
        std::string seen;
        for (int i = 0; i < 3000 && seen.empty(); ++i) {
            seen = superuser_.value(heldBack);
            if (seen.empty()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        // The view's texts are a snapshot taken as the query starts, the wait is read live: the
        // first sight may pair the wait with the command before it. Read again, the command that
        // waits (and cannot move on) is the one shown.
        if (!seen.empty()) {
            seen = superuser_.value(heldBack);
        }
        const std::string activity = seen.empty()
                                         ? superuser_.value(
                                               "SELECT string_agg(concat_ws(' | ', state, "
                                               "wait_event_type, wait_event, query), E'\\n') "
                                               "FROM pg_stat_activity WHERE usename = '" +
                                               name("admin") + "'")
                                         : std::string();
        holder.value("ROLLBACK");
        caller.join();
        EXPECT_FALSE(seen.empty()) << "no command of the administrator waited for: " << lock << "\n"
                                   << activity;
        EXPECT_EQ(failure.code, 0) << failure.message;
        return seen;
    }

    std::string suffix_;
    Superuser superuser_;
    std::string adminPassword_;
    std::string clerkPassword_;
    std::vector<std::unique_ptr<engine::ScopedConnection>> connections_;
    Connection* admin_ = nullptr;
    Connection* clerk_ = nullptr;
};

TEST_F(ServerAccounts, SharedGrantChecks) {
    routine("KAVRO", "PKG_T.F");
    runSteps(test::grantCheckSteps());
}

TEST_F(ServerAccounts, SharedStatementsOnlyTheAdministratorMayRun) {
    runSteps(test::administratorOnlySteps());
    // The calls of the engine's interface are refused alike.
    EXPECT_EQ(failureOf([&] { clerk().createUser(name("other"), "pw"); }).code, 1031);
    EXPECT_EQ(failureOf([&] { clerk().createRole(name("other"), "pw"); }).code, 1031);
    EXPECT_EQ(failureOf([&] { clerk().grantRole(name("some_role"), name("clerk")); }).code, 1031);
    // The password the clerk gave itself is the one it logs on with.
    EXPECT_EQ(logon(name("clerk"), clerkPassword_), 0);
}

TEST_F(ServerAccounts, SharedRolesAndPasswordRoles) {
    runSteps(test::roleSteps());
}

// Each kind of right, given and taken away by the administrator, reaches the clerk's connections,
// the one opened before and one opened after.
TEST_F(ServerAccounts, RightsGivenAndTakenAwayReachTheUsersConnections) {
    const struct {
        const char* privilege;
        const char* statement;
    } kinds[] = {
        {"SELECT", "SELECT a FROM kavro.t"},
        {"INSERT", "INSERT INTO kavro.t (a) VALUES (2)"},
        {"UPDATE", "UPDATE kavro.t SET a = 3"},
        {"DELETE", "DELETE kavro.t"},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.privilege);
        // No right at all on the table hides it, as in Oracle; another right shows it.
        EXPECT_EQ(codeOf(clerk(), kind.statement), 942);
        ASSERT_EQ(codeOf(admin(), std::string("GRANT ") + kind.privilege + " ON kavro.t TO " +
                                      name("clerk")),
                  0);
        Connection& second = connect(name("clerk"), clerkPassword_);
        EXPECT_EQ(codeOf(clerk(), kind.statement), 0);
        EXPECT_EQ(codeOf(second, kind.statement), 0);
        for (const auto& other : kinds) {
            if (std::string(other.privilege) != kind.privilege) {
                EXPECT_EQ(codeOf(second, other.statement), 1031) << other.privilege;
            }
        }
        ASSERT_EQ(codeOf(admin(), std::string("REVOKE ") + kind.privilege + " ON kavro.t FROM " +
                                      name("clerk")),
                  0);
        EXPECT_EQ(codeOf(clerk(), kind.statement), 942);
        EXPECT_EQ(codeOf(second, kind.statement), 942);
    }
    // A role granted through the interface, and taken away.
    ASSERT_EQ(codeOf(admin(), "CREATE ROLE " + name("readers")), 0);
    ASSERT_EQ(codeOf(admin(), "GRANT SELECT ON kavro.t TO " + name("readers")), 0);
    admin().grantRole(name("readers"), name("clerk"));
    EXPECT_EQ(codeOf(clerk(), "SELECT a FROM kavro.t"), 0);
    ASSERT_EQ(codeOf(admin(), "REVOKE " + name("readers") + " FROM " + name("clerk")), 0);
    EXPECT_EQ(codeOf(clerk(), "SELECT a FROM kavro.t"), 942);
}

TEST_F(ServerAccounts, InterfaceCallsAnswerAsTheStatements) {
    const struct {
        std::function<void()> call;
        int code;
        const char* why;
    } cases[] = {
        {[&] { admin().createUser(name("clerk"), "pw"); }, 1920, "the user exists"},
        {[&] { admin().createRole(name("clerk"), "pw"); }, 1921, "the name is a user's"},
        {[&] { admin().createUser(name("other"), ""); }, 988, "no password"},
        {[&] { admin().createRole(name("other"), ""); }, 988, "the interface's roles have one"},
        {[&] { admin().createUser("bad name", "pw"); }, 911, "not a name"},
        {[&] { admin().createRole(std::string(60, 'R'), "pw"); }, 972,
         "longer than the server keeps with its gate"},
        {[&] { admin().grantRole(name("nothing"), name("clerk")); }, 1919, "no such role"},
        {[&] { admin().grantRole(name("clerk"), name("clerk")); }, 1919, "a user is no role"},
        {[&] { admin().createRole(name("writers"), "Wr1te"); }, 0, ""},
        {[&] { admin().createRole(name("writers"), "Wr1te"); }, 1921, "the role exists"},
        {[&] { admin().grantRole(name("writers"), name("nobody")); }, 1917, "no such grantee"},
        {[&] { admin().grantRole(name("writers"), name("clerk")); }, 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failureOf(c.call).code, c.code) << c.why;
    }
    EXPECT_EQ(codeOf(clerk(), "SET ROLE " + name("writers") + " IDENTIFIED BY \"Wr1te\""), 0);
}

// Two sessions make the same role at the same moment: the second waits for the first and is told
// the name is taken, as if it had come after.
TEST_F(ServerAccounts, TheSameRoleMadeByTwoSessionsAtOnce) {
    Connection& other = connect(name("admin"), adminPassword_);
    Failure second;
    {
        engine::Transaction first(admin());
        admin().execute("CREATE ROLE " + name("twin"));
        std::thread racer(
            [&] { second = failureOf([&] { other.execute("CREATE ROLE " + name("twin")); }); });
        for (int i = 0; i < 3000; ++i) {
            if (superuser_.value("SELECT count(*) FROM pg_stat_activity WHERE usename = '" +
                                 name("admin") + "' AND wait_event_type = 'Lock'") == "1") {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        first.commit();
        racer.join();
    }
    EXPECT_EQ(second.code, 1921) << second.message;
}

// Ten failed logons in a row lock an account, as on the embedded engine: the server's module
// refuses it from then on whatever the password, the next logon of the engine writes the lock into
// the catalogue (so that it outlives the server's memory), and ACCOUNT UNLOCK ends both. A right
// password clears the count.
TEST_F(ServerAccounts, TenFailedLogonsInARowLockTheAccountUntilTheAdministratorUnlocksIt) {
    const std::string clerk = name("clerk");
    const auto failTimes = [&](int times) {
        for (int i = 0; i < times; ++i) {
            ASSERT_EQ(logon(clerk, "wrong" + std::to_string(i)), 1017) << i;
        }
    };
    const auto mayLogOn = [&] {
        return superuser_.value("SELECT rolcanlogin FROM pg_roles WHERE rolname = '" + clerk + "'");
    };
    for (int round = 0; round < 2; ++round) {
        failTimes(9);
        ASSERT_EQ(logon(clerk, clerkPassword_), 0) << round;
    }
    failTimes(10);
    EXPECT_EQ(logon(clerk, clerkPassword_), 28000);
    EXPECT_EQ(logon(clerk, "wrong"), 28000);

    connect(lowerText(name("admin")), adminPassword_);
    EXPECT_EQ(mayLogOn(), "f");
    EXPECT_EQ(logon(clerk, clerkPassword_), 28000);
    ASSERT_EQ(codeOf(admin(), "ALTER USER " + clerk + " ACCOUNT UNLOCK"), 0);
    EXPECT_EQ(mayLogOn(), "t");
    EXPECT_EQ(logon(clerk, clerkPassword_), 0);

    // Unlocked before any logon of the engine wrote the lock down.
    failTimes(10);
    ASSERT_EQ(codeOf(admin(), "ALTER USER " + clerk + " ACCOUNT UNLOCK"), 0);
    EXPECT_EQ(logon(clerk, clerkPassword_), 0);
}

TEST_F(ServerAccounts, ALockedAccountCannotLogOnUntilUnlocked) {
    Connection& open = clerk();
    ASSERT_EQ(codeOf(admin(), "ALTER USER " + name("clerk") + " ACCOUNT LOCK"), 0);
    EXPECT_EQ(logon(name("clerk"), clerkPassword_), 28000);
    // The server checks the password first: a wrong one is refused as any wrong one (Oracle says
    // ORA-28000 whatever the password).
    EXPECT_EQ(logon(name("clerk"), "wrong"), 1017);
    // Sessions already open go on, as in Oracle.
    EXPECT_EQ(codeOf(open, "SELECT 1 FROM dual"), 0);
    // Locked, it is still a user: its name is taken, and its password may change.
    EXPECT_EQ(codeOf(admin(), "CREATE ROLE " + name("clerk")), 1921);
    EXPECT_EQ(codeOf(admin(), "SET ROLE " + name("clerk")), 1919);
    const std::string renewed = randomText(16);
    EXPECT_EQ(codeOf(admin(), "ALTER USER " + name("clerk") + " IDENTIFIED BY \"" + renewed + "\""),
              0);
    EXPECT_EQ(codeOf(admin(), "ALTER USER " + name("clerk") + " ACCOUNT UNLOCK"), 0);
    EXPECT_EQ(logon(name("clerk"), renewed), 0);
    EXPECT_EQ(logon(name("clerk"), clerkPassword_), 1017);
}

TEST_F(ServerAccounts, SetRoleOutlivesARollbackAndTenWrongPasswordsEndIt) {
    ASSERT_EQ(codeOf(admin(), "CREATE ROLE " + name("writers") + " IDENTIFIED BY \"Wr1te\""), 0);
    ASSERT_EQ(codeOf(admin(), "GRANT INSERT ON kavro.t TO " + name("writers")), 0);
    ASSERT_EQ(codeOf(admin(), "GRANT " + name("writers") + " TO " + name("clerk")), 0);
    const std::string insert = "INSERT INTO kavro.t (a) VALUES (9)";
    {
        // The server's SET ROLE is undone with its transaction; Oracle's is not.
        engine::Transaction transaction(clerk());
        ASSERT_EQ(codeOf(clerk(), "SET ROLE " + name("writers") + " IDENTIFIED BY \"Wr1te\""), 0);
    }
    EXPECT_EQ(codeOf(clerk(), insert), 0);
    ASSERT_EQ(codeOf(clerk(), "SAVEPOINT s"), 0);
    ASSERT_EQ(codeOf(clerk(), "ROLLBACK"), 0);
    EXPECT_EQ(codeOf(clerk(), insert), 0);

    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(codeOf(clerk(), "SET ROLE " + name("writers") + " IDENTIFIED BY \"guess" +
                                      std::to_string(i) + "\""),
                  1979)
            << i;
    }
    const Failure locked = failureOf(
        [&] { clerk().execute("SET ROLE " + name("writers") + " IDENTIFIED BY \"Wr1te\""); });
    EXPECT_EQ(locked.code, 28000);
    EXPECT_EQ(locked.message.find("Wr1te"), std::string::npos);
    Connection& again = connect(name("clerk"), clerkPassword_);
    EXPECT_EQ(codeOf(again, "SET ROLE " + name("writers") + " IDENTIFIED BY \"Wr1te\""), 0);
    // The role's password is kept as a hash nobody but the engine's functions may read.
    EXPECT_EQ(codeOf(again, "SELECT * FROM kavro_ora.role_passwords"), 942);
    EXPECT_EQ(superuser_.value("SELECT count(*) FROM \"KAVRO_ORA\".\"ROLE_PASSWORDS\" WHERE "
                               "role_name = '" +
                               name("writers") + "' AND hash LIKE '$2a$%'"),
              "1");
}

// Passwords never reach a message, and the commands the server runs (as its activity view shows
// them to anyone who may look) hold none: a login password goes as the server's own hash, a role
// password as a bound value.
TEST_F(ServerAccounts, NoPasswordInMessagesOrInTheCommandsTheServerShows) {
    const std::string secret = "Sec" + randomText(16);
    const auto hidden = [&](const std::string& text) {
        return text.find(secret) == std::string::npos;
    };
    const std::string user =
        commandSeenByTheServer("LOCK TABLE pg_catalog.pg_authid IN EXCLUSIVE MODE",
                               [&] { admin().createUser(name("other"), secret); });
    EXPECT_NE(user.find("SCRAM-SHA-256$"), std::string::npos) << user;
    EXPECT_TRUE(hidden(user));
    const std::string altered =
        commandSeenByTheServer("LOCK TABLE pg_catalog.pg_authid IN EXCLUSIVE MODE", [&] {
            admin().execute("ALTER USER " + name("other") + " IDENTIFIED BY \"" + secret + "\"");
        });
    EXPECT_NE(altered.find("ALTER ROLE"), std::string::npos) << altered;
    EXPECT_TRUE(hidden(altered));
    const std::string role = commandSeenByTheServer(
        "LOCK TABLE \"KAVRO_ORA\".\"ROLE_PASSWORDS\" IN ACCESS EXCLUSIVE MODE", [&] {
            admin().execute("CREATE ROLE " + name("writers") + " IDENTIFIED BY \"" + secret + "\"");
        });
    EXPECT_NE(role.find("SET_ROLE_PASSWORD"), std::string::npos) << role;
    EXPECT_TRUE(hidden(role));
    ASSERT_EQ(codeOf(admin(), "GRANT " + name("writers") + " TO " + name("admin")), 0);
    const std::string set = commandSeenByTheServer(
        "LOCK TABLE \"KAVRO_ORA\".\"ROLE_PASSWORDS\" IN ACCESS EXCLUSIVE MODE", [&] {
            admin().execute("SET ROLE " + name("writers") + " IDENTIFIED BY \"" + secret + "\"");
        });
    EXPECT_NE(set.find("ROLE_PASSWORD_MATCHES"), std::string::npos) << set;
    EXPECT_TRUE(hidden(set));

    // The refusals of statements that carry one.
    for (const std::string& sql : {
             "CREATE USER " + name("other") + " IDENTIFIED BY \"" + secret + "\"",
             "CREATE ROLE " + name("writers") + " IDENTIFIED BY \"" + secret + "\"",
             "SET ROLE " + name("writers") + " IDENTIFIED BY \"x" + secret + "\"",
             "ALTER USER " + name("nobody") + " IDENTIFIED BY \"" + secret + "\"",
         }) {
        const Failure failure = failureOf([&] { clerk().execute(sql); });
        EXPECT_NE(failure.code, 0) << sql;
        EXPECT_TRUE(hidden(failure.message)) << failure.message;
    }
}

// The demo's grants, as they stand, on a database with the tables and routines they name. Only the
// roles' names are the test's own: roles belong to the whole server.
TEST_F(ServerAccounts, TheDemosGrantsRunAsTheyStand) {
    const std::string owner = "\"" + name("admin") + "\"";
    const std::map<std::string, std::vector<std::string>> tables = {
        {"KAVRO", {"KAVRO_SESSION", "PERMISSAO_EMPRESA"}},
        {"KAVRO_FIS", {"EMPRESA", "PAIS", "INCONSISTENCIA_CONTABILIZACAO"}},
        {"KAVRO_VEN",
         {"INVOICE", "ORDEM_VENDA", "CONTAINER", "CONTAINER_PRODUTO", "PRODUTO", "PORTO"}},
        {"KAVRO_FIN", {"CLIENTE", "INDICE", "MOVIMENTO_CONTRATO_CAMBIO"}},
    };
    for (const auto& [schema, names] : tables) {
        if (schema != "KAVRO") {
            superuser_.value("ALTER SCHEMA \"" + schema + "\" OWNER TO " + owner);
        }
        for (const auto& table : names) {
            superuser_.value("CREATE TABLE \"" + schema + "\".\"" + table + "\" (\"A\" numeric)");
            superuser_.value("ALTER TABLE \"" + schema + "\".\"" + table + "\" OWNER TO " + owner);
        }
    }
    for (const auto& [schema, routineName] : std::vector<std::pair<std::string, std::string>>{
             {"KAVRO", "PERMISSAO_EMPRESA"},
             {"KAVRO", "SET_NLS_PARAMETERS"},
             {"KAVRO", "PKG_KAVRO.SET_EMPRESA"},
             {"KAVRO", "PKG_KAVRO.GET_EMPRESA"},
             {"KAVRO", "PKG_ERRO.MENSAGEM_ERRO"},
             {"KAVRO_FIS", "PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"},
             {"KAVRO_FIS", "PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"},
         }) {
        routine(schema, routineName);
    }
    std::ifstream file(std::string(KAVRO_SQL_DIR) + "/grants/10_kavro_app.sql");
    ASSERT_TRUE(file) << "the demo's grants script";
    std::stringstream text;
    text << file.rdbuf();
    // The script's roles, under this test's names.
    std::string own = text.str();
    for (const auto& [role, mine] : {std::pair<std::string, std::string>{"kavro_app", name("app")},
                                     {"kavro_user", name("kavro_user")}}) {
        for (auto at = own.find(role); at != std::string::npos; at = own.find(role, at)) {
            own.replace(at, role.size(), mine);
            at += mine.size();
        }
    }
    const std::string rolePassword = randomText(20);
    admin().createRole(name("kavro_user"), rolePassword);
    ASSERT_NO_THROW(demo::runScriptText(admin(), own, "grants/10_kavro_app.sql"));
    admin().grantRole(name("app"), name("clerk"));
    admin().grantRole(name("kavro_user"), name("clerk"));

    const auto may = [&](const std::string& check) {
        return superuser_.value("SELECT " + check) == "t";
    };
    const std::string clerkName = "'" + name("clerk") + "'";
    EXPECT_TRUE(
        may("has_table_privilege(" + clerkName + ", '\"KAVRO_FIS\".\"EMPRESA\"', 'SELECT')"));
    EXPECT_TRUE(
        may("has_table_privilege(" + clerkName + ", '\"KAVRO\".\"KAVRO_SESSION\"', 'DELETE')"));
    EXPECT_FALSE(
        may("has_table_privilege(" + clerkName + ", '\"KAVRO\".\"KAVRO_SESSION\"', 'UPDATE')"));
    // EXECUTE on a package is every routine of it; the table of the routine's name gets nothing.
    for (const char* routineName :
         {"\"KAVRO\".\"PKG_KAVRO.SET_EMPRESA\"()", "\"KAVRO\".\"PKG_KAVRO.GET_EMPRESA\"()",
          "\"KAVRO\".\"PERMISSAO_EMPRESA\"()",
          "\"KAVRO_FIS\".\"PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA\"()"}) {
        EXPECT_TRUE(
            may("has_function_privilege(" + clerkName + ", '" + routineName + "', 'EXECUTE')"))
            << routineName;
    }
    EXPECT_FALSE(
        may("has_table_privilege(" + clerkName + ", '\"KAVRO\".\"PERMISSAO_EMPRESA\"', 'SELECT')"));
    // Through the engine: the clerk reads what KAVRO_APP holds, and keeps it under KAVRO_USER.
    EXPECT_EQ(codeOf(clerk(), "select a from kavro_fis.empresa"), 0);
    EXPECT_EQ(codeOf(clerk(),
                     "SET ROLE " + name("kavro_user") + " IDENTIFIED BY \"" + rolePassword + "\""),
              0);
    EXPECT_EQ(codeOf(clerk(), "select a from kavro_ven.invoice"), 0);
    EXPECT_EQ(codeOf(clerk(), "insert into kavro.kavro_session (a) values (1)"), 0);
    EXPECT_EQ(codeOf(clerk(), "update kavro.kavro_session set a = 2"), 1031);
}

}  // namespace
}  // namespace kavro::engine_tests
