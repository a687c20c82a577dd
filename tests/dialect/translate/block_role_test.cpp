// Anonymous blocks, SET ROLE, the statement splitter and the translation cache.
#include <gtest/gtest.h>

#include <random>

#include "dialect/plsql/program.h"
#include "dialect/translate/splitter.h"
#include "dialect/translate/translation_cache.h"
#include "oracle_db.h"

namespace kavro::test {
namespace {

using engine::dialect::splitStatements;
using engine::dialect::StatementKind;
using engine::dialect::translate;
using engine::dialect::TranslationCache;

bool knownRoutine(std::string_view name) {
    return name == "KAVRO.PKG_KAVRO.SET_EMPRESA" || name == "KAVRO.SET_NLS_PARAMETERS" ||
           name == "KAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA" ||
           name == "KAVRO.LOG";
}

std::string errorOf(std::string_view sql) {
    try {
        translate(sql, knownRoutine);
        return "";
    } catch (const engine::Error& e) {
        return e.what();
    }
}

// A password made at run time: letters and digits, 29 characters, as the role's setting is.
std::string randomPassword() {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device device;
    std::mt19937 random(device());
    std::uniform_int_distribution<int> pick(0, 35);
    std::string out;
    for (int i = 0; i < 29; ++i) {
        out += alphabet[pick(random)];
    }
    return out;
}

TEST(Blocks, StepsAreRoutineCallsAndStatements) {
    const auto t = translate(
        "BEGIN  KAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
        "KAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO;END;",
        knownRoutine);
    EXPECT_EQ(t.kind, StatementKind::Block);
    ASSERT_TRUE(t.program);
    const auto& body = t.program->main.body;
    ASSERT_EQ(body.size(), 2u);
    EXPECT_EQ(body[0].kind, engine::dialect::plsql::StatementKind::Call);
    EXPECT_EQ(body[0].routine, "KAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA");
    EXPECT_FALSE(body[0].sql);
    EXPECT_EQ(body[1].kind, engine::dialect::plsql::StatementKind::Sql);
    ASSERT_TRUE(body[1].sql);
    EXPECT_EQ(body[1].sql->kind, StatementKind::Dml);
}

TEST(Blocks, ArgumentsUseTheBlocksParametersAndStringsKeepTheirSemicolons) {
    OracleDb db;
    db.execute("create table kavro.log_line (text varchar2(50), n number)");
    std::vector<std::string> calls;
    db.defineRoutine("KAVRO.LOG", [&](const std::vector<Value>& args) {
        calls.push_back(args.at(0).asText() + "/" + std::to_string(args.at(1).asInteger()));
        return Value();
    });
    const std::string block =
        "begin kavro.log('a;b', :n); insert into kavro.log_line values ('x;y', :n + 1); "
        "kavro.log(upper(:who), 2); end;";
    const auto t = db.translate(block);
    EXPECT_EQ(t.parameters, (std::vector<std::string>{"N", "WHO"}));

    db.execute(block, {{"n", 5}, {"who", "ana"}});
    EXPECT_EQ(calls, (std::vector<std::string>{"a;b/5", "ANA/2"}));
    const Rows r = db.query("select text, n from kavro.log_line");
    EXPECT_EQ(r.rows.at(0), (std::vector<Value>{Value("x;y"), Value(6)}));
}

TEST(Blocks, MalformedBlocksAreRefusedWithTheCompilersMessage) {
    const std::pair<const char*, const char*> cases[] = {
        {"BEGIN x := 1; END;", "PLS-00201"},
        {"BEGIN IF 1 = 1 kavro.log; END IF; END;", "PLS-00103"},
        {"DECLARE n NUMBER BEGIN kavro.log; END;", "PLS-00103"},
        {"DECLARE n NUMBER; n NUMBER; BEGIN kavro.log; END;", "PLS-00371"},
        {"BEGIN NULL END;", "PLS-00103"},
        {"BEGIN BEGIN kavro.log; END END;", "PLS-00103"},
        {"BEGIN LOOP kavro.log; END; END;", "PLS-00103"},
        {"BEGIN FOR i IN 1 LOOP kavro.log; END LOOP; END;", "PLS-00103"},
        {"BEGIN kavro.log; ; END;", "PLS-00103"},
        {"BEGIN kavro.log; END", "PLS-00103"},
        {"BEGIN kavro.log END;", "PLS-00103"},
        {"BEGIN END;", "PLS-00103"},
        {"BEGIN kavro.nope(1); END;", "PLS-00201"},
        {"BEGIN select 1 from dual; END;", "PLS-00428"},
        {"BEGIN kavro.log; END; commit;", "PLS-00103"},
    };
    for (const auto& [sql, pls] : cases) {
        const std::string message = errorOf(sql);
        EXPECT_EQ(message.substr(0, 9), "ORA-06550") << sql;
        EXPECT_NE(message.find(pls), std::string::npos) << sql << ": " << message;
    }
}

TEST(SetRole, RoleAndPasswordAreReadAsOracleReadsThem) {
    const std::string password = randomPassword();
    struct Case {
        std::string sql;
        std::string role;
        std::string password;
    };
    std::string lower = password;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const Case cases[] = {
        {"SET ROLE KAVRO_USER IDENTIFIED BY " + password, "KAVRO_USER", password},
        {"set role kavro_user identified by " + lower + ";", "KAVRO_USER", password},
        {"SET ROLE \"Mixed\" IDENTIFIED BY \"" + lower + ";#\"", "Mixed", lower + ";#"},
        {"  /* role */ SET\n ROLE r1 IDENTIFIED BY 7" + password, "R1", "7" + password},
        {"SET ROLE plain", "PLAIN", ""},
    };
    for (const Case& c : cases) {
        const auto t = translate(c.sql, knownRoutine);
        EXPECT_EQ(t.kind, StatementKind::SetRole);
        EXPECT_EQ(t.role, c.role);
        EXPECT_EQ(t.password, c.password);
        EXPECT_TRUE(t.sql.empty());
    }
}

TEST(SetRole, ErrorsNeverShowThePassword) {
    const std::string password = randomPassword();
    const std::pair<std::string, const char*> cases[] = {
        {"SET ROLE r IDENTIFIED BY", "ORA-00988"},
        {"SET ROLE r IDENTIFIED BY \"" + password, "ORA-00988"},
        {"SET ROLE r IDENTIFIED BY " + password + " " + password, "ORA-00933"},
        {"SET ROLE r IDENTIFIED " + password, "ORA-00933"},
        {"SET ROLE 1r IDENTIFIED BY " + password, "ORA-01937"},
    };
    for (const auto& [sql, code] : cases) {
        const std::string message = errorOf(sql);
        EXPECT_EQ(message.substr(0, 9), code);
        EXPECT_EQ(message.find(password), std::string::npos);
    }
}

TEST(AccountStatements, AreReadAsOracleReadsThem) {
    const std::string password = randomPassword();
    using engine::dialect::AccountAction;
    using engine::dialect::AccountState;
    struct Case {
        std::string sql;
        AccountAction action;
        std::string name;
        std::string password;
        std::vector<std::string> items;
        std::string object;
        std::vector<std::string> grantees;
        AccountState state = AccountState::Unchanged;
    };
    const Case cases[] = {
        {"create user clerk identified by " + password, AccountAction::CreateUser, "CLERK",
         password},
        {"CREATE USER \"Clerk\" IDENTIFIED BY \"a b;c\";", AccountAction::CreateUser, "Clerk",
         "a b;c"},
        {"CREATE ROLE readers", AccountAction::CreateRole, "READERS", ""},
        {"CREATE ROLE readers NOT IDENTIFIED", AccountAction::CreateRole, "READERS", ""},
        {"CREATE ROLE w IDENTIFIED BY " + password, AccountAction::CreateRole, "W", password},
        {"ALTER USER clerk ACCOUNT UNLOCK",
         AccountAction::AlterUser,
         "CLERK",
         "",
         {},
         "",
         {},
         AccountState::Unlocked},
        {"alter user clerk account lock;",
         AccountAction::AlterUser,
         "CLERK",
         "",
         {},
         "",
         {},
         AccountState::Locked},
        {"GRANT select, Insert ON kavro_fis.empresa TO clerk, readers",
         AccountAction::Grant,
         "",
         "",
         {"SELECT", "INSERT"},
         "KAVRO_FIS.EMPRESA",
         {"CLERK", "READERS"}},
        {"GRANT ALL PRIVILEGES ON kavro.t TO r",
         AccountAction::Grant,
         "",
         "",
         {"ALL"},
         "KAVRO.T",
         {"R"}},
        {"GRANT EXECUTE ON kavro.pkg_kavro.set_empresa TO r",
         AccountAction::Grant,
         "",
         "",
         {"EXECUTE"},
         "KAVRO.PKG_KAVRO.SET_EMPRESA",
         {"R"}},
        {"GRANT kavro_app, \"Other\" TO clerk",
         AccountAction::Grant,
         "",
         "",
         {"KAVRO_APP", "Other"},
         "",
         {"CLERK"}},
        {"REVOKE delete ON kavro.t FROM clerk",
         AccountAction::Revoke,
         "",
         "",
         {"DELETE"},
         "KAVRO.T",
         {"CLERK"}},
        {"REVOKE kavro_app FROM clerk",
         AccountAction::Revoke,
         "",
         "",
         {"KAVRO_APP"},
         "",
         {"CLERK"}},
    };
    for (const Case& c : cases) {
        const auto t = translate(c.sql, knownRoutine);
        ASSERT_EQ(t.kind, StatementKind::Account) << c.sql;
        EXPECT_EQ(t.account.action, c.action) << c.sql;
        EXPECT_EQ(t.account.name, c.name) << c.sql;
        EXPECT_EQ(t.account.password, c.password) << c.sql;
        EXPECT_EQ(t.account.items, c.items) << c.sql;
        EXPECT_EQ(t.account.object, c.object) << c.sql;
        EXPECT_EQ(t.account.grantees, c.grantees) << c.sql;
        EXPECT_EQ(t.account.state, c.state) << c.sql;
    }
    // Other CREATE and ALTER statements are the translator's as before.
    EXPECT_EQ(translate("CREATE TABLE kavro.t (a NUMBER)", knownRoutine).kind, StatementKind::Ddl);
}

TEST(AccountStatements, ErrorsNeverShowThePassword) {
    const std::string password = randomPassword();
    const std::pair<std::string, const char*> cases[] = {
        {"CREATE USER u", "ORA-01938"},
        {"CREATE USER u IDENTIFIED BY", "ORA-00988"},
        {"CREATE USER u IDENTIFIED BY \"" + password, "ORA-00988"},
        {"CREATE USER u IDENTIFIED BY " + password + " " + password, "ORA-00933"},
        {"CREATE USER 1u IDENTIFIED BY " + password, "ORA-01935"},
        {"CREATE ROLE r IDENTIFIED " + password, "ORA-00905"},
        {"ALTER USER u IDENTIFIED BY " + password + " x", "ORA-00933"},
        {"ALTER USER u ACCOUNT " + password, "ORA-00922"},
        {"GRANT SELECT TO u", "ORA-00969"},
        {"GRANT r ON kavro.t TO u", "ORA-00990"},
        {"GRANT SELECT ON kavro.t u", "ORA-00941"},
        {"REVOKE SELECT ON kavro.t TO u", "ORA-00944"},
    };
    for (const auto& [sql, code] : cases) {
        const std::string message = errorOf(sql);
        EXPECT_EQ(message.substr(0, 9), code) << sql << ": " << message;
        EXPECT_EQ(message.find(password), std::string::npos);
    }
}

TEST(Splitter, StatementsEndAtSemicolonsOutsideTextAndBlocksStayWhole) {
    const std::string script =
        "-- header comment\n"
        "insert into t values ('a;b'); /* c; */ delete t where x = ';'\n;\n"
        ";;\n"
        "BEGIN kavro.log('x;'); DELETE t; END;\n"
        "DECLARE n t.c%TYPE; BEGIN IF n > 1 THEN LOOP EXIT; END LOOP; END IF; END;\n"
        "select case when 1 = 1 then 1 end from dual;\n"
        "select \"odd;name\" from dual";
    EXPECT_EQ(splitStatements(script), (std::vector<std::string>{
                                           "insert into t values ('a;b')",
                                           "delete t where x = ';'",
                                           "BEGIN kavro.log('x;'); DELETE t; END;",
                                           "DECLARE n t.c%TYPE; BEGIN IF n > 1 THEN LOOP EXIT; "
                                           "END LOOP; END IF; END;",
                                           "select case when 1 = 1 then 1 end from dual",
                                           "select \"odd;name\" from dual",
                                       }));
    EXPECT_THROW(splitStatements("select 'open; from dual;"), engine::Error);
}

TEST(Cache, SameTextTranslatesOnceButRolesAreNeverKept) {
    int lookups = 0;
    const auto counting = [&](std::string_view name) {
        ++lookups;
        return knownRoutine(name);
    };
    TranslationCache cache(2);
    const std::string a = "select kavro.log from dual";
    const auto first = cache.get(a, counting);
    const int afterFirst = lookups;
    EXPECT_GT(afterFirst, 0);
    EXPECT_EQ(cache.get(a, counting), first);
    EXPECT_EQ(lookups, afterFirst);

    const std::string role = "SET ROLE r IDENTIFIED BY " + randomPassword();
    EXPECT_NE(cache.get(role, counting), cache.get(role, counting));

    cache.get("select 2 from dual", counting);
    cache.get("select 3 from dual", counting);  // the oldest entry (a) goes
    EXPECT_NE(cache.get(a, counting), first);

    const auto again = cache.get(a, counting);
    cache.clear();
    EXPECT_NE(cache.get(a, counting), again);
    EXPECT_THROW(cache.get("select from", counting), engine::Error);
}

}  // namespace
}  // namespace kavro::test
