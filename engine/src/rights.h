// What an identity may do with the database's objects, and the rights of one connection: its
// user's with the enabled roles, and those its stored routines run with (their owner's).
//
// The rules, as Oracle's with its system privileges kept to what a deployment needs:
// - the administrator (the account made with the database) may do everything;
// - a schema belongs to the user of the same name, who may do everything with its objects;
// - anyone else needs an object privilege, granted to the user or to a role it has enabled:
//   SELECT, INSERT, UPDATE, DELETE on a table or view, EXECUTE on a routine or on the package
//   that holds it (KAVRO.PKG_KAVRO covers KAVRO.PKG_KAVRO.SET_EMPRESA);
// - a stored routine runs with its owner's rights (the owner of its schema; the administrator
//   for schemas no user owns), roles not counted, as Oracle's definer-rights routines;
// - a view is read with its owner's rights once the reader may select from it. Only a view of the
//   catalogue lends its rights: SQLite names a WITH table where it would name a view.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "account_commands.h"

namespace kavro::engine {

class Rights {
  public:
    // The administrator's.
    static Rights everything();
    // A user's: the objects of its own schema and `grants` ("PRIVILEGE SCHEMA.OBJECT").
    Rights(std::string ownSchema, std::set<std::string, std::less<>> grants);

    bool all() const { return all_; }
    // True for the owner of `schema` (upper-case) and for the administrator.
    bool owns(std::string_view schema) const;
    // `privilege` (SELECT, INSERT, UPDATE, DELETE) on SCHEMA.OBJECT, both upper-case.
    bool may(std::string_view privilege, std::string_view schema, std::string_view object) const;
    // Any of the four on SCHEMA.OBJECT: without one the object does not exist for the user.
    bool mayAny(std::string_view schema, std::string_view object) const;
    // EXECUTE on the routine `name` (upper-case, schema-qualified) or on its package.
    bool mayExecute(std::string_view name) const;

  private:
    Rights() = default;
    bool granted(std::string_view privilege, std::string_view object) const;

    bool all_ = false;
    std::string ownSchema_;
    std::set<std::string, std::less<>> grants_;
};

// The rights of one connection. Reads the catalogue with the engine's own statements: callers
// hold an AccessGuard::Internal.
class ConnectionRights {
  public:
    explicit ConnectionRights(std::string user) : user_(std::move(user)) {}

    // At logon: the roles granted to the user that need no password are enabled (with the roles
    // granted to them).
    void logon(sqlite3* db);
    // SET ROLE: `role` (checked by the caller) becomes the one enabled role.
    void setRole(sqlite3* db, const std::string& role);
    // Reads the rights again after the catalogue changed; roles revoked meanwhile are disabled.
    void reload(sqlite3* db);
    // Changes whenever the rights are read again: a statement prepared under another epoch is
    // checked again before it runs.
    std::uint64_t epoch() const { return epoch_; }

    // Reads the names of the views of the database's schemas again (after a definition changed).
    void reloadViews(sqlite3* db);
    // True when `name` (as SQLite reports the view a read comes through) is a view of one of the
    // database's schemas.
    bool isView(const char* name) const;

    // SET ROLE with a wrong password, counted up to kRolePasswordAttempts.
    bool rolePasswordsRefused() const { return failedRolePasswords_ >= kRolePasswordAttempts; }
    void countWrongRolePassword() { ++failedRolePasswords_; }

    bool administrator() const { return session_.all(); }
    // The user's rights with its enabled roles.
    const Rights& session() const { return session_; }
    // The rights of the routine `name` runs with: its schema owner's.
    const Rights& routineOwner(sqlite3* db, std::string_view name);

  private:
    Rights rightsOf(sqlite3* db, const std::string& user, const std::vector<std::string>& roles);

    std::string user_;
    std::vector<std::string> enabledRoles_;
    Rights session_ = Rights({}, {});
    std::uint64_t epoch_ = 0;
    std::map<std::string, Rights, std::less<>> owners_;
    std::set<std::string, std::less<>> views_;  // upper-cased
    int failedRolePasswords_ = 0;
};

// The schema part of a schema-qualified name.
std::string_view schemaOf(std::string_view name);

// The authorizer's verdict (SQLITE_OK or SQLITE_DENY) on one action of a user's statement, with
// `rights`. `inner` is the view of the catalogue the action comes from, if any; `inRoutine` is true
// for the statements of a stored routine, which alone keep the session state.
int objectAccess(const Rights& rights, int action, const char* a, const char* b, const char* db,
                 const char* inner, bool inRoutine);

}  // namespace kavro::engine
