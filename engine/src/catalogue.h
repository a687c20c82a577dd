// The database's catalogue, kept in main.db: users, roles, role grants, object privileges, stored
// routines, the list of schemas and DUAL. Every function here runs the engine's own statements;
// callers hold an AccessGuard::Internal where the connection has a guard installed.
#pragma once

#include <sqlite3.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "password_hash.h"
#include "sqlite_handles.h"

namespace kavro::engine::catalogue {

// Tables no statement of a user may touch (they hold password hashes and routine bodies).
bool isPrivateTable(const char* name);
// Private tables plus DUAL, which users may read but not change.
bool isProtectedTable(const char* name);

// Makes the catalogue's tables in the empty main database of `db`, with DUAL's one row. Run
// inside the caller's transaction.
void create(sqlite3* db);
// The layout of the files this engine writes and reads; a database of another version is refused.
// Version 2 added global temporary tables (the engine's module in the schema files), object
// privileges, the administrator mark and failed logon counts.
inline constexpr int kFormatVersion = 2;

// True when main.db of `db` carries the engine's mark and catalogue tables.
bool isCatalogue(sqlite3* db);
// The format version the file attached as `schema` ("main" for the catalogue) was made with, or
// nothing when it does not carry the engine's mark.
std::optional<int> formatVersion(sqlite3* db, std::string_view schema);
// Marks a schema file as belonging to an engine database.
void markSchemaFile(sqlite3* db, std::string_view schema);
// True when the attached `schema` carries that mark.
bool isSchemaFile(sqlite3* db, std::string_view schema);

// Names are upper-cased by the callers. A user and a role may not share a name.
bool nameInUse(sqlite3* db, std::string_view name);
void addUser(sqlite3* db, std::string_view name, const PasswordHash& hash);
void addRole(sqlite3* db, std::string_view name, const PasswordHash& hash);
void addRoleWithoutPassword(sqlite3* db, std::string_view name);
// The iterations of the database's password hashes: those its administrator (the first user)
// was made with.
int passwordCost(sqlite3* db);
std::optional<PasswordHash> userPassword(sqlite3* db, std::string_view name);
// A role's password; an empty hash for a role that has none; nothing for no such role.
std::optional<PasswordHash> rolePassword(sqlite3* db, std::string_view name);
bool userExists(sqlite3* db, std::string_view name);
void grantRole(sqlite3* db, std::string_view role, std::string_view user);
bool isGranted(sqlite3* db, std::string_view role, std::string_view user);

struct RoutineRow {
    std::string name;
    std::string kind;  // FUNCTION or PROCEDURE
    std::vector<std::string> parameters;
    std::string body;
    // The type a FUNCTION declares it returns, "" for none. Kept after the parameters as
    // "RETURN:TYPE" (RETURN is no parameter's name: Oracle reserves it).
    std::string returns;
};
// Adds the routine, or replaces the one of the same name.
void storeRoutine(sqlite3* db, const RoutineRow& routine);
std::vector<RoutineRow> routines(sqlite3* db);

// The statement that tells the version of main.db's data, kept prepared by a connection: it is
// run before every statement. The version changes when another connection has written to main.db
// since the last run on this one.
Statement dataVersionQuery(sqlite3* db);
sqlite3_int64 dataVersion(Statement& query);

}  // namespace kavro::engine::catalogue
