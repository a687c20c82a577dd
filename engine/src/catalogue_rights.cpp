#include "catalogue_rights.h"

#include "database_folder.h"
#include "sqlite_handles.h"

namespace kavro::engine::catalogue {

namespace {

// Runs `sql` with ?1, ?2... bound to `values`; gives the rows it changed.
int change(sqlite3* db, const char* sql, std::initializer_list<std::string_view> values) {
    Statement s(db, sql);
    int index = 0;
    for (const auto value : values) {
        s.bindText(++index, value);
    }
    s.run();
    return sqlite3_changes(db);
}

}  // namespace

std::optional<LogonState> logonState(sqlite3* db, std::string_view user) {
    Statement s(db,
                "SELECT ADMINISTRATOR, LOCKED, FAILED_LOGONS FROM main.\"KAVRO$USERS\" "
                "WHERE NAME = ?1");
    s.bindText(1, user);
    if (!s.step()) {
        return std::nullopt;
    }
    return LogonState{s.columnInt(0) != 0, s.columnInt(1) != 0, static_cast<int>(s.columnInt(2))};
}

bool countLogonAttempt(sqlite3* db, std::string_view user, int limit) {
    // One statement, so that logons in several processes at once all count.
    Statement s(db,
                "UPDATE main.\"KAVRO$USERS\" SET FAILED_LOGONS = FAILED_LOGONS + 1 "
                "WHERE NAME = ?1 AND (ADMINISTRATOR <> 0 OR (LOCKED = 0 AND FAILED_LOGONS < ?2))");
    s.bindText(1, user);
    s.bindInt(2, limit);
    s.run();
    return sqlite3_changes(db) > 0;
}

void lockAtLimit(sqlite3* db, std::string_view user, int limit) {
    Statement s(db,
                "UPDATE main.\"KAVRO$USERS\" SET LOCKED = 1 "
                "WHERE NAME = ?1 AND ADMINISTRATOR = 0 AND FAILED_LOGONS >= ?2");
    s.bindText(1, user);
    s.bindInt(2, limit);
    s.run();
}

void resetFailedLogons(sqlite3* db, std::string_view user) {
    change(db, "UPDATE main.\"KAVRO$USERS\" SET FAILED_LOGONS = 0 WHERE NAME = ?1", {user});
}

void setLocked(sqlite3* db, std::string_view user, bool locked) {
    change(db,
           locked ? "UPDATE main.\"KAVRO$USERS\" SET LOCKED = 1 WHERE NAME = ?1"
                  : "UPDATE main.\"KAVRO$USERS\" SET LOCKED = 0, FAILED_LOGONS = 0 WHERE NAME = ?1",
           {user});
}

namespace {

void setPassword(sqlite3* db, const char* update, std::string_view name, const PasswordHash& hash) {
    Statement s(db, update);
    s.bindText(1, name);
    s.bindBlob(2, hash.salt.data(), static_cast<int>(hash.salt.size()));
    s.bindBlob(3, hash.hash.data(), static_cast<int>(hash.hash.size()));
    s.bindInt(4, hash.iterations);
    s.run();
}

}  // namespace

void setUserPassword(sqlite3* db, std::string_view user, const PasswordHash& hash) {
    setPassword(db,
                "UPDATE main.\"KAVRO$USERS\" SET SALT = ?2, HASH = ?3, ITERATIONS = ?4 "
                "WHERE NAME = ?1",
                user, hash);
}

void setRolePassword(sqlite3* db, std::string_view role, const PasswordHash& hash) {
    setPassword(db,
                "UPDATE main.\"KAVRO$ROLES\" SET SALT = ?2, HASH = ?3, ITERATIONS = ?4 "
                "WHERE NAME = ?1",
                role, hash);
}

void setAdministrator(sqlite3* db, std::string_view user) {
    change(db, "UPDATE main.\"KAVRO$USERS\" SET ADMINISTRATOR = 1 WHERE NAME = ?1", {user});
}

bool isAdministrator(sqlite3* db, std::string_view user) {
    const auto state = logonState(db, user);
    return state && state->administrator;
}

bool roleExists(sqlite3* db, std::string_view role) {
    Statement s(db, "SELECT 1 FROM main.\"KAVRO$ROLES\" WHERE NAME = ?1");
    s.bindText(1, role);
    return s.step();
}

std::vector<std::string> rolesGrantedTo(sqlite3* db, std::string_view grantee) {
    Statement s(db, "SELECT ROLE FROM main.\"KAVRO$ROLE_GRANTS\" WHERE GRANTEE = ?1 ORDER BY ROLE");
    s.bindText(1, grantee);
    std::vector<std::string> roles;
    while (s.step()) {
        roles.emplace_back(s.columnText(0));
    }
    return roles;
}

bool revokeRole(sqlite3* db, std::string_view role, std::string_view grantee) {
    return change(db, "DELETE FROM main.\"KAVRO$ROLE_GRANTS\" WHERE ROLE = ?1 AND GRANTEE = ?2",
                  {role, grantee}) > 0;
}

std::vector<std::pair<std::string, std::string>> objectPrivileges(sqlite3* db,
                                                                  std::string_view grantee) {
    Statement s(db, "SELECT PRIVILEGE, OBJECT FROM main.\"KAVRO$PRIVILEGES\" WHERE GRANTEE = ?1");
    s.bindText(1, grantee);
    std::vector<std::pair<std::string, std::string>> out;
    while (s.step()) {
        out.emplace_back(s.columnText(0), s.columnText(1));
    }
    return out;
}

void grantObjectPrivilege(sqlite3* db, std::string_view grantee, std::string_view privilege,
                          std::string_view object) {
    change(db,
           "INSERT OR IGNORE INTO main.\"KAVRO$PRIVILEGES\"(GRANTEE, PRIVILEGE, OBJECT) "
           "VALUES (?1, ?2, ?3)",
           {grantee, privilege, object});
}

bool revokeObjectPrivilege(sqlite3* db, std::string_view grantee, std::string_view privilege,
                           std::string_view object) {
    return change(db,
                  "DELETE FROM main.\"KAVRO$PRIVILEGES\" WHERE GRANTEE = ?1 AND PRIVILEGE = ?2 "
                  "AND OBJECT = ?3",
                  {grantee, privilege, object}) > 0;
}

std::vector<std::string> viewNames(sqlite3* db) {
    std::vector<std::string> names;
    for (const auto& file : folder::kSchemas) {
        Statement s(db, "SELECT name FROM \"" + std::string(file.schema) +
                            "\".sqlite_master WHERE type = 'view'");
        while (s.step()) {
            names.emplace_back(s.columnText(0));
        }
    }
    return names;
}

std::optional<std::string> objectKind(sqlite3* db, std::string_view schema, std::string_view name) {
    // `schema` is one of the attached schema names (checked by the caller), never user text.
    Statement s(db, "SELECT type FROM \"" + std::string(schema) +
                        "\".sqlite_master WHERE name = ?1 AND type IN ('table', 'view')");
    s.bindText(1, name);
    if (!s.step()) {
        return std::nullopt;
    }
    return std::string(s.columnText(0));
}

}  // namespace kavro::engine::catalogue
