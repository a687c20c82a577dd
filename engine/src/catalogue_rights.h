// The catalogue's side of rights: the administrator mark, failed logons and locked accounts, roles
// granted to users and roles, and object privileges. Like the rest of the catalogue these run the
// engine's own statements; names are upper-cased by the callers.
#pragma once

#include <sqlite3.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "password_hash.h"

namespace kavro::engine::catalogue {

struct LogonState {
    bool administrator = false;
    bool locked = false;
    int failedLogons = 0;
};
std::optional<LogonState> logonState(sqlite3* db, std::string_view user);
// Counts a logon attempt of `user` as failed before its password is checked, so that attempts
// made at once are all counted: false, and nothing counted, when the account is locked or already
// has `limit` failures counted (the administrator's never does: nobody could unlock it). Throws
// when the count cannot be written (a full disk): the attempt is then refused unchecked.
bool countLogonAttempt(sqlite3* db, std::string_view user, int limit);
// After a wrong password: the account locks once `limit` failures in a row are counted.
void lockAtLimit(sqlite3* db, std::string_view user, int limit);
// After the right password: the attempt was no failure, nor were those before it.
void resetFailedLogons(sqlite3* db, std::string_view user);
// Locks or unlocks the account; unlocking also clears its failed logons.
void setLocked(sqlite3* db, std::string_view user, bool locked);
void setUserPassword(sqlite3* db, std::string_view user, const PasswordHash& hash);
void setRolePassword(sqlite3* db, std::string_view role, const PasswordHash& hash);

void setAdministrator(sqlite3* db, std::string_view user);
bool isAdministrator(sqlite3* db, std::string_view user);

bool roleExists(sqlite3* db, std::string_view role);
// The roles granted to a user or a role directly.
std::vector<std::string> rolesGrantedTo(sqlite3* db, std::string_view grantee);
// False when the role was not granted to the grantee.
bool revokeRole(sqlite3* db, std::string_view role, std::string_view grantee);

// (PRIVILEGE, OBJECT) pairs granted to a user or a role directly.
std::vector<std::pair<std::string, std::string>> objectPrivileges(sqlite3* db,
                                                                  std::string_view grantee);
void grantObjectPrivilege(sqlite3* db, std::string_view grantee, std::string_view privilege,
                          std::string_view object);
// False when it was not granted.
bool revokeObjectPrivilege(sqlite3* db, std::string_view grantee, std::string_view privilege,
                           std::string_view object);

// The names of the views of every schema of the database.
std::vector<std::string> viewNames(sqlite3* db);

// "table" or "view" for the object `name` of the attached `schema`, or nothing.
std::optional<std::string> objectKind(sqlite3* db, std::string_view schema, std::string_view name);

}  // namespace kavro::engine::catalogue
