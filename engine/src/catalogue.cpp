#include "catalogue.h"

#include <strings.h>

#include <array>
#include <initializer_list>

#include "kavro/engine.h"
#include "sqlite_handles.h"

namespace kavro::engine::catalogue {

namespace {

// "KVRO": marks main.db and the schema files as an engine database's.
constexpr int kApplicationId = 0x4B56524F;

constexpr std::array<const char*, 6> kPrivateTables = {"KAVRO$USERS",       "KAVRO$ROLES",
                                                       "KAVRO$ROLE_GRANTS", "KAVRO$ROUTINES",
                                                       "KAVRO$SCHEMAS",     "KAVRO$PRIVILEGES"};

bool sameName(const char* a, const char* b) {
    return strcasecmp(a, b) == 0;
}

void exec(sqlite3* db, std::string_view sql) {
    Statement(db, sql).run();
}

sqlite3_int64 pragmaInt(sqlite3* db, const std::string& pragma) {
    Statement s(db, pragma);
    return s.step() ? s.columnInt(0) : 0;
}

std::vector<unsigned char> columnBytes(const Statement& s, int column) {
    const auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(s.get(), column));
    return {data, data + sqlite3_column_bytes(s.get(), column)};
}

void addAccount(sqlite3* db, const char* table, std::string_view name, const PasswordHash& hash) {
    Statement s(db, std::string("INSERT INTO main.\"") + table +
                        "\"(NAME, SALT, HASH, ITERATIONS) VALUES (?1, ?2, ?3, ?4)");
    s.bindText(1, name);
    s.bindBlob(2, hash.salt.data(), static_cast<int>(hash.salt.size()));
    s.bindBlob(3, hash.hash.data(), static_cast<int>(hash.hash.size()));
    s.bindInt(4, hash.iterations);
    s.run();
}

std::optional<PasswordHash> accountPassword(sqlite3* db, const char* table, std::string_view name) {
    Statement s(db, std::string("SELECT SALT, HASH, ITERATIONS FROM main.\"") + table +
                        "\" WHERE NAME = ?1");
    s.bindText(1, name);
    if (!s.step()) {
        return std::nullopt;
    }
    PasswordHash hash;
    if (sqlite3_column_type(s.get(), 1) == SQLITE_NULL) {
        return hash;  // a role without a password
    }
    hash.salt = columnBytes(s, 0);
    hash.hash = columnBytes(s, 1);
    hash.iterations = static_cast<int>(s.columnInt(2));
    return hash;
}

// True when `sql`, with ?1, ?2... bound to `values`, gives a row.
bool exists(sqlite3* db, const std::string& sql, std::initializer_list<std::string_view> values) {
    Statement s(db, sql);
    int index = 0;
    for (const auto value : values) {
        s.bindText(++index, value);
    }
    return s.step();
}

// A function's result type, stored after its parameters.
constexpr const char* kReturnEntry = "RETURN:";

// Parameter names are identifiers, so a blank joins them unambiguously.
std::string joinNames(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& name : names) {
        out += (out.empty() ? "" : " ") + name;
    }
    return out;
}

std::vector<std::string> splitNames(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find(' ', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        if (end > start) {
            out.emplace_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return out;
}

}  // namespace

bool isPrivateTable(const char* name) {
    if (!name) {
        return false;
    }
    for (const char* table : kPrivateTables) {
        if (sameName(name, table)) {
            return true;
        }
    }
    return false;
}

bool isProtectedTable(const char* name) {
    return name && (isPrivateTable(name) || sameName(name, "DUAL"));
}

void create(sqlite3* db) {
    exec(db, "PRAGMA main.application_id = " + std::to_string(kApplicationId));
    exec(db, "PRAGMA main.user_version = " + std::to_string(kFormatVersion));
    exec(db,
         "CREATE TABLE main.\"KAVRO$USERS\"(NAME TEXT PRIMARY KEY, SALT BLOB NOT NULL, "
         "HASH BLOB NOT NULL, ITERATIONS INTEGER NOT NULL, "
         "ADMINISTRATOR INTEGER NOT NULL DEFAULT 0, FAILED_LOGONS INTEGER NOT NULL DEFAULT 0, "
         "LOCKED INTEGER NOT NULL DEFAULT 0)");
    // A role without a password has Null in SALT, HASH and ITERATIONS.
    exec(db,
         "CREATE TABLE main.\"KAVRO$ROLES\"(NAME TEXT PRIMARY KEY, SALT BLOB, HASH BLOB, "
         "ITERATIONS INTEGER)");
    exec(db,
         "CREATE TABLE main.\"KAVRO$ROLE_GRANTS\"(ROLE TEXT NOT NULL, GRANTEE TEXT NOT NULL, "
         "PRIMARY KEY (ROLE, GRANTEE))");
    exec(db,
         "CREATE TABLE main.\"KAVRO$ROUTINES\"(NAME TEXT PRIMARY KEY, KIND TEXT NOT NULL "
         "CHECK (KIND IN ('FUNCTION', 'PROCEDURE')), PARAMETERS TEXT NOT NULL, "
         "BODY TEXT NOT NULL)");
    exec(db, "CREATE TABLE main.\"KAVRO$SCHEMAS\"(NAME TEXT PRIMARY KEY, FILE TEXT NOT NULL)");
    // Object privileges: OBJECT is SCHEMA.NAME of a table or view, or the name of a routine or
    // of a package of routines.
    exec(db,
         "CREATE TABLE main.\"KAVRO$PRIVILEGES\"(GRANTEE TEXT NOT NULL, PRIVILEGE TEXT NOT NULL "
         "CHECK (PRIVILEGE IN ('SELECT', 'INSERT', 'UPDATE', 'DELETE', 'EXECUTE')), "
         "OBJECT TEXT NOT NULL, PRIMARY KEY (GRANTEE, PRIVILEGE, OBJECT))");
    exec(db, "CREATE TABLE main.DUAL(DUMMY VARCHAR2(1))");
    exec(db, "INSERT INTO main.DUAL(DUMMY) VALUES ('X')");
}

bool isCatalogue(sqlite3* db) {
    if (pragmaInt(db, "PRAGMA main.application_id") != kApplicationId) {
        return false;
    }
    Statement s(db,
                "SELECT count(*) FROM main.sqlite_master WHERE type = 'table' AND name IN "
                "('KAVRO$USERS', 'KAVRO$ROLES', 'KAVRO$ROLE_GRANTS', 'KAVRO$ROUTINES', "
                "'KAVRO$SCHEMAS', 'KAVRO$PRIVILEGES', 'DUAL')");
    return s.step() && s.columnInt(0) == 7;
}

void markSchemaFile(sqlite3* db, std::string_view schema) {
    const std::string name(schema);
    exec(db, "PRAGMA \"" + name + "\".application_id = " + std::to_string(kApplicationId));
    exec(db, "PRAGMA \"" + name + "\".user_version = " + std::to_string(kFormatVersion));
    Statement s(db, "INSERT INTO main.\"KAVRO$SCHEMAS\"(NAME, FILE) VALUES (?1, ?2)");
    s.bindText(1, name);
    const auto* file = sqlite3_db_filename(db, name.c_str());
    s.bindText(2, file ? file : "");
    s.run();
}

bool isSchemaFile(sqlite3* db, std::string_view schema) {
    return pragmaInt(db, "PRAGMA \"" + std::string(schema) + "\".application_id") == kApplicationId;
}

std::optional<int> formatVersion(sqlite3* db, std::string_view schema) {
    if (!isSchemaFile(db, schema)) {
        return std::nullopt;
    }
    return static_cast<int>(pragmaInt(db, "PRAGMA \"" + std::string(schema) + "\".user_version"));
}

bool nameInUse(sqlite3* db, std::string_view name) {
    return exists(db,
                  "SELECT 1 FROM main.\"KAVRO$USERS\" WHERE NAME = ?1 UNION ALL "
                  "SELECT 1 FROM main.\"KAVRO$ROLES\" WHERE NAME = ?1",
                  {name});
}

void addUser(sqlite3* db, std::string_view name, const PasswordHash& hash) {
    addAccount(db, "KAVRO$USERS", name, hash);
}

void addRole(sqlite3* db, std::string_view name, const PasswordHash& hash) {
    addAccount(db, "KAVRO$ROLES", name, hash);
}

void addRoleWithoutPassword(sqlite3* db, std::string_view name) {
    Statement s(db, "INSERT INTO main.\"KAVRO$ROLES\"(NAME) VALUES (?1)");
    s.bindText(1, name);
    s.run();
}

int passwordCost(sqlite3* db) {
    Statement s(db, "SELECT ITERATIONS FROM main.\"KAVRO$USERS\" ORDER BY ROWID LIMIT 1");
    return s.step() ? static_cast<int>(s.columnInt(0)) : kMinimumHashIterations;
}

std::optional<PasswordHash> userPassword(sqlite3* db, std::string_view name) {
    return accountPassword(db, "KAVRO$USERS", name);
}

std::optional<PasswordHash> rolePassword(sqlite3* db, std::string_view name) {
    return accountPassword(db, "KAVRO$ROLES", name);
}

bool userExists(sqlite3* db, std::string_view name) {
    return exists(db, "SELECT 1 FROM main.\"KAVRO$USERS\" WHERE NAME = ?1", {name});
}

void grantRole(sqlite3* db, std::string_view role, std::string_view user) {
    Statement s(db,
                "INSERT OR IGNORE INTO main.\"KAVRO$ROLE_GRANTS\"(ROLE, GRANTEE) VALUES (?1, ?2)");
    s.bindText(1, role);
    s.bindText(2, user);
    s.run();
}

bool isGranted(sqlite3* db, std::string_view role, std::string_view user) {
    return exists(db, "SELECT 1 FROM main.\"KAVRO$ROLE_GRANTS\" WHERE ROLE = ?1 AND GRANTEE = ?2",
                  {role, user});
}

void storeRoutine(sqlite3* db, const RoutineRow& routine) {
    Statement s(db,
                "INSERT OR REPLACE INTO main.\"KAVRO$ROUTINES\"(NAME, KIND, PARAMETERS, BODY) "
                "VALUES (?1, ?2, ?3, ?4)");
    s.bindText(1, routine.name);
    s.bindText(2, routine.kind);
    std::vector<std::string> parameters = routine.parameters;
    if (!routine.returns.empty()) {
        parameters.push_back(std::string(kReturnEntry) + routine.returns);
    }
    s.bindText(3, joinNames(parameters));
    s.bindText(4, routine.body);
    s.run();
}

std::vector<RoutineRow> routines(sqlite3* db) {
    Statement s(db, "SELECT NAME, KIND, PARAMETERS, BODY FROM main.\"KAVRO$ROUTINES\"");
    std::vector<RoutineRow> out;
    while (s.step()) {
        RoutineRow row{std::string(s.columnText(0)),
                       std::string(s.columnText(1)),
                       splitNames(s.columnText(2)),
                       std::string(s.columnText(3)),
                       {}};
        if (!row.parameters.empty() && row.parameters.back().starts_with(kReturnEntry)) {
            row.returns = row.parameters.back().substr(std::string_view(kReturnEntry).size());
            row.parameters.pop_back();
        }
        out.push_back(std::move(row));
    }
    return out;
}

Statement dataVersionQuery(sqlite3* db) {
    return Statement(db, "PRAGMA main.data_version");
}

sqlite3_int64 dataVersion(Statement& query) {
    query.reset();
    const sqlite3_int64 version = query.step() ? query.columnInt(0) : 0;
    query.reset();  // ends the read of main.db at once
    return version;
}

}  // namespace kavro::engine::catalogue
