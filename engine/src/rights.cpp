#include "rights.h"

#include <strings.h>

#include <algorithm>

#include "catalogue.h"
#include "catalogue_rights.h"
#include "denial.h"
#include "dialect/translate/sqlite_names.h"
#include "dialect/translate/write_steps.h"

namespace kavro::engine {

namespace {

std::string key(std::string_view privilege, std::string_view object) {
    std::string k;
    k.reserve(privilege.size() + 1 + object.size());
    k.append(privilege).append(" ").append(object);
    return k;
}

// The authorizer asks once per column read while a statement is prepared: the keys it looks up
// are built in a buffer kept by the thread, so the checks allocate nothing.
std::string_view lookupKey(std::string_view privilege, std::string_view schema,
                           std::string_view object) {
    thread_local std::string buffer;
    buffer.assign(privilege).append(" ");
    if (!schema.empty()) {
        buffer.append(schema).append(".");
    }
    return buffer.append(object);
}

// A name with its ASCII letters in capitals: attached schemas (ASCII, as the engine attaches them)
// and the names of views as SQLite reports them.
std::string_view upperAscii(const char* db) {
    thread_local std::string buffer;
    buffer.assign(db);
    for (char& c : buffer) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return buffer;
}

bool sameName(const char* a, const char* b) {
    return strcasecmp(a, b) == 0;
}

}  // namespace

Rights Rights::everything() {
    Rights rights;
    rights.all_ = true;
    return rights;
}

Rights::Rights(std::string ownSchema, std::set<std::string, std::less<>> grants)
    : ownSchema_(std::move(ownSchema)), grants_(std::move(grants)) {}

bool Rights::owns(std::string_view schema) const {
    return all_ || (!ownSchema_.empty() && schema == ownSchema_);
}

bool Rights::granted(std::string_view privilege, std::string_view object) const {
    return grants_.find(lookupKey(privilege, {}, object)) != grants_.end();
}

bool Rights::may(std::string_view privilege, std::string_view schema,
                 std::string_view object) const {
    return owns(schema) || grants_.find(lookupKey(privilege, schema, object)) != grants_.end();
}

bool Rights::mayAny(std::string_view schema, std::string_view object) const {
    for (const char* privilege : {"SELECT", "INSERT", "UPDATE", "DELETE"}) {
        if (may(privilege, schema, object)) {
            return true;
        }
    }
    return false;
}

bool Rights::mayExecute(std::string_view name) const {
    if (owns(schemaOf(name)) || granted("EXECUTE", name)) {
        return true;
    }
    // SCHEMA.PACKAGE.ROUTINE: the package's grant covers its routines.
    const auto last = name.rfind('.');
    const auto first = name.find('.');
    return last != first && granted("EXECUTE", name.substr(0, last));
}

std::string_view schemaOf(std::string_view name) {
    return name.substr(0, name.find('.'));
}

Rights ConnectionRights::rightsOf(sqlite3* db, const std::string& user,
                                  const std::vector<std::string>& roles) {
    if (catalogue::isAdministrator(db, user)) {
        return Rights::everything();
    }
    std::set<std::string, std::less<>> grants;
    const auto add = [&](const std::string& grantee) {
        for (const auto& [privilege, object] : catalogue::objectPrivileges(db, grantee)) {
            grants.insert(key(privilege, object));
        }
    };
    add(user);
    // The enabled roles and every role granted to them, each once (grants may form no cycle,
    // but a set costs nothing and stops one).
    std::set<std::string> seen;
    std::vector<std::string> pending = roles;
    while (!pending.empty()) {
        std::string role = std::move(pending.back());
        pending.pop_back();
        if (!seen.insert(role).second) {
            continue;
        }
        add(role);
        for (auto& inner : catalogue::rolesGrantedTo(db, role)) {
            pending.push_back(std::move(inner));
        }
    }
    return Rights(user, std::move(grants));
}

void ConnectionRights::logon(sqlite3* db) {
    enabledRoles_.clear();
    for (auto& role : catalogue::rolesGrantedTo(db, user_)) {
        const auto password = catalogue::rolePassword(db, role);
        if (password && password->hash.empty()) {
            enabledRoles_.push_back(std::move(role));
        }
    }
    reload(db);
}

void ConnectionRights::setRole(sqlite3* db, const std::string& role) {
    enabledRoles_ = {role};
    reload(db);
}

void ConnectionRights::reload(sqlite3* db) {
    const auto granted = catalogue::rolesGrantedTo(db, user_);
    std::erase_if(enabledRoles_, [&granted](const std::string& role) {
        return std::find(granted.begin(), granted.end(), role) == granted.end();
    });
    session_ = rightsOf(db, user_, enabledRoles_);
    owners_.clear();
    ++epoch_;
}

void ConnectionRights::reloadViews(sqlite3* db) {
    views_.clear();
    for (auto& name : catalogue::viewNames(db)) {
        views_.insert(std::string(upperAscii(name.c_str())));
    }
}

bool ConnectionRights::isView(const char* name) const {
    return name && views_.find(upperAscii(name)) != views_.end();
}

const Rights& ConnectionRights::routineOwner(sqlite3* db, std::string_view name) {
    const std::string_view schema = schemaOf(name);
    if (auto found = owners_.find(schema); found != owners_.end()) {
        return found->second;
    }
    const std::string owner(schema);
    // A schema no user owns is the administrator's; an owner's routines use its own grants only.
    Rights rights =
        catalogue::userExists(db, owner) ? rightsOf(db, owner, {}) : Rights::everything();
    return owners_.emplace(owner, std::move(rights)).first->second;
}

namespace {

// Refuses the action; the error says ORA-00942 when `hidden`, else ORA-01031.
int refuse(bool hidden = false) {
    lastDenialHidesObject = hidden;
    return SQLITE_DENY;
}

// SELECT, INSERT, UPDATE or DELETE of a table of a user's statement.
int tableAccess(const Rights& rights, std::string_view privilege, const char* table, const char* db,
                const char* inner, bool inRoutine) {
    if (!table || !db || dialect::isSqliteSchemaTable(table)) {
        // SQLite's own schema tables: its definition statements read and write them while
        // running a CREATE, DROP or ALTER, which is checked as such.
        return SQLITE_OK;
    }
    if (inner) {
        // Read through a view of the catalogue: the view's owner's rights; the reader's SELECT on
        // the view itself was checked when the view was read.
        return SQLITE_OK;
    }
    if (sameName(db, "main")) {
        // The catalogue's file: users read DUAL, the rest is the administrator's.
        return privilege == "SELECT" && sameName(table, "DUAL") ? SQLITE_OK : refuse();
    }
    if (sameName(db, "temp")) {
        // The session state, which the routines keep, and the source a MERGE or INSERT ALL
        // read once (the user's own rows, read with the user's rights).
        return inRoutine || dialect::isWriteSourceTable(table) ? SQLITE_OK : refuse();
    }
    const std::string_view schema = upperAscii(db);
    if (rights.may(privilege, schema, table)) {
        return SQLITE_OK;
    }
    return refuse(!rights.mayAny(schema, table));
}

int definition(const Rights& rights, const char* db) {
    return db && !sameName(db, "main") && !sameName(db, "temp") && rights.owns(upperAscii(db))
               ? SQLITE_OK
               : refuse();
}

}  // namespace

int objectAccess(const Rights& rights, int action, const char* a, const char* b, const char* db,
                 const char* inner, bool inRoutine) {
    if (rights.all()) {
        return SQLITE_OK;
    }
    switch (action) {
        case SQLITE_READ:
            return tableAccess(rights, "SELECT", a, db, inner, inRoutine);
        case SQLITE_INSERT:
            return tableAccess(rights, "INSERT", a, db, inner, inRoutine);
        case SQLITE_UPDATE:
            return tableAccess(rights, "UPDATE", a, db, inner, inRoutine);
        case SQLITE_DELETE:
            return tableAccess(rights, "DELETE", a, db, inner, inRoutine);
        // Definitions: the schema's owner (and the administrator) alone.
        case SQLITE_CREATE_INDEX:
        case SQLITE_CREATE_TABLE:
        case SQLITE_CREATE_VIEW:
        case SQLITE_CREATE_TRIGGER:
        case SQLITE_DROP_INDEX:
        case SQLITE_DROP_TABLE:
        case SQLITE_DROP_VIEW:
        case SQLITE_DROP_TRIGGER:
        case SQLITE_REINDEX:
        case SQLITE_ANALYZE:
            return definition(rights, db);
        case SQLITE_ALTER_TABLE:
            return definition(rights, a);  // ALTER reports the schema first, then the table
        // Global temporary tables (the engine's virtual tables) are defined like any table.
        case SQLITE_CREATE_VTABLE:
        case SQLITE_DROP_VTABLE:
            return definition(rights, db);
        case SQLITE_CREATE_TEMP_INDEX:
        case SQLITE_CREATE_TEMP_TABLE:
        case SQLITE_CREATE_TEMP_TRIGGER:
        case SQLITE_CREATE_TEMP_VIEW:
        case SQLITE_DROP_TEMP_INDEX:
        case SQLITE_DROP_TEMP_TABLE:
        case SQLITE_DROP_TEMP_TRIGGER:
        case SQLITE_DROP_TEMP_VIEW:
            return refuse();
        default:
            return SQLITE_OK;
    }
}

}  // namespace kavro::engine
