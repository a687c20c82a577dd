// Tables of Oracle's answers to the statements that make accounts, grant rights and enable roles,
// shared by the embedded engine's tests and the server driver's. Names in braces ({clerk},
// {readers}, ...) stand for the accounts each run makes: the server's belong to the whole server,
// so its tests give them names of their own.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kavro::test {

enum class Actor { Administrator, Clerk };

struct AccountStep {
    Actor actor;
    std::string statement;
    int code;             // Oracle's answer (0: it runs)
    int serverCode = -1;  // where the server's answer differs from it, and why (-1: the same)
    const char* why = "";
};

// {name} -> the run's name for it.
using AccountNames = std::map<std::string, std::string>;

inline std::string named(std::string text, const AccountNames& names) {
    for (const auto& [key, name] : names) {
        const std::string mark = "{" + key + "}";
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
            text.replace(at, mark.size(), name);
            at += name.size();
        }
    }
    return text;
}

// Runs the steps in order; `run` gives the code of one statement run by one actor.
inline void expectAccountSteps(const std::vector<AccountStep>& steps, const AccountNames& names,
                               bool server,
                               const std::function<int(Actor, const std::string&)>& run) {
    for (const AccountStep& step : steps) {
        const std::string sql = named(step.statement, names);
        const int expected = server && step.serverCode >= 0 ? step.serverCode : step.code;
        EXPECT_EQ(run(step.actor, sql), expected) << sql << (*step.why ? " -- " : "") << step.why;
    }
}

// On a database with the table KAVRO.T, the package KAVRO.PKG_T (a function F) and the user
// {clerk}; the administrator runs them. All are refused, each with its own code.
inline std::vector<AccountStep> grantCheckSteps() {
    const Actor a = Actor::Administrator;
    return {
        {a, "CREATE ROLE {outer_role}", 0},
        {a, "CREATE ROLE {inner_role}", 0},
        {a, "GRANT {inner_role} TO {outer_role}", 0},
        {a, "GRANT SELECT ON kavro.nothing TO {clerk}", 942},
        {a, "GRANT SELECT ON kavro_ven.t TO {clerk}", 942},
        {a, "GRANT SELECT ON t TO {clerk}", 942},
        {a, "GRANT EXECUTE ON kavro.t TO {clerk}", 2224},
        {a, "GRANT SELECT ON kavro.pkg_t TO {clerk}", 2225},
        {a, "GRANT SELECT ON kavro.t TO nobody", 1917},
        {a, "GRANT no_role TO {clerk}", 1919},
        {a, "GRANT {clerk} TO {outer_role}", 1919, -1, "a user is no role"},
        {a, "GRANT {outer_role} TO {inner_role}", 1934},
        {a, "GRANT {outer_role} TO {outer_role}", 1934},
        {a, "REVOKE SELECT ON kavro.t FROM {clerk}", 1927},
        {a, "REVOKE {outer_role} FROM {clerk}", 1951},
        {a, "GRANT SELECT ON kavro.t {clerk}", 941},
        {a, "CREATE USER x", 1938},
        {a, "ALTER USER nobody ACCOUNT UNLOCK", 1918},
        {a, "ALTER USER {outer_role} ACCOUNT UNLOCK", 1918, -1, "a role is no user"},
        {a, "CREATE USER {clerk} IDENTIFIED BY pw", 1920},
        {a, "CREATE USER {outer_role} IDENTIFIED BY pw", 1920},
        {a, "CREATE ROLE {clerk}", 1921},
        {a, "CREATE ROLE {outer_role} IDENTIFIED BY pw", 1921},
        // A GRANT to several grantees is all or nothing.
        {a, "GRANT SELECT ON kavro.t TO {clerk}, nobody", 1917},
        {Actor::Clerk, "SELECT a FROM kavro.t", 942, -1, "no right at all hides the table"},
    };
}

// The statements that make accounts and hand out rights, which the clerk may not run: all are
// the administrator's (object grants the owner's). The clerk may change its own password.
inline std::vector<AccountStep> administratorOnlySteps() {
    const Actor c = Actor::Clerk;
    return {
        {Actor::Administrator, "CREATE ROLE {some_role}", 0},
        {c, "CREATE USER {other} IDENTIFIED BY pw", 1031},
        {c, "CREATE ROLE {other}", 1031},
        {c, "CREATE ROLE {other} IDENTIFIED BY pw", 1031},
        {c, "GRANT SELECT ON kavro.t TO {clerk}", 1031},
        {c, "GRANT {some_role} TO {clerk}", 1031},
        {c, "REVOKE {some_role} FROM {clerk}", 1031},
        {c, "ALTER USER {clerk} ACCOUNT UNLOCK", 1031},
        {c, "ALTER USER {clerk} ACCOUNT LOCK", 1031},
        {c, "ALTER USER {clerk} IDENTIFIED BY \"{clerk_password}\"", 0},
        {c, "ALTER ROLE {some_role} IDENTIFIED BY pw", 1031},
    };
}

// Roles without a password are enabled at logon, with the roles they hold; a role with one only
// by SET ROLE with it, which replaces the enabled roles. The table KAVRO.T holds rows.
inline std::vector<AccountStep> roleSteps() {
    const Actor a = Actor::Administrator;
    const Actor c = Actor::Clerk;
    return {
        {a, "CREATE ROLE {readers}", 0},
        {a, "CREATE ROLE {writers} IDENTIFIED BY \"Wr1te\"", 0},
        {a, "CREATE ROLE {inner_role}", 0},
        {a, "CREATE ROLE {other_role}", 0},
        {a, "GRANT SELECT ON kavro.t TO {inner_role}", 0},
        {a, "GRANT {inner_role} TO {readers}", 0, -1, "roles hold roles"},
        {a, "GRANT INSERT ON kavro.t TO {writers}", 0},
        {a, "GRANT {readers}, {writers} TO {clerk}", 0},
        {c, "SELECT a FROM kavro.t", 0, -1, "the role without a password, and the one it holds"},
        {c, "INSERT INTO kavro.t (a) VALUES (5)", 1031, -1, "not before SET ROLE"},
        {c, "SET ROLE {writers}", 1979, -1, "no password"},
        {c, "SET ROLE {writers} IDENTIFIED BY \"wr1te\"", 1979, -1, "the password's case counts"},
        {c, "INSERT INTO kavro.t (a) VALUES (5)", 1031},
        {a, "ALTER ROLE {writers} IDENTIFIED BY \"N3w\"", 0, -1, "a new password"},
        {c, "SET ROLE {writers} IDENTIFIED BY \"Wr1te\"", 1979, -1, "the old one is gone"},
        {a, "ALTER ROLE no_role IDENTIFIED BY x", 1919},
        {c, "SET ROLE {writers} IDENTIFIED BY \"N3w\"", 0},
        {c, "INSERT INTO kavro.t (a) VALUES (5)", 0},
        {c, "SELECT a FROM kavro.t", 1031, -1, "SET ROLE replaced the enabled roles"},
        {c, "SET ROLE {readers}", 0},
        {c, "SELECT a FROM kavro.t", 0},
        {c, "SET ROLE no_role", 1919},
        {c, "SET ROLE {clerk}", 1919, -1, "a user is no role"},
        {c, "SET ROLE {other_role}", 1924},
        // Revoking takes effect on the open connection from its next statement.
        {a, "REVOKE {readers} FROM {clerk}", 0},
        {c, "SELECT a FROM kavro.t", 942, 0,
         "on the server a role the session took stays with it until the next SET ROLE"},
        {c, "SET ROLE {readers}", 1924},
        {c, "SELECT a FROM kavro.t", 942, 0,
         "on the server a role the session took stays with it until the next SET ROLE"},
    };
}

}  // namespace kavro::test
