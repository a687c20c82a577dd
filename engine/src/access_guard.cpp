#include "access_guard.h"

#include "catalogue.h"
#include "denial.h"
#include "dialect/translate/ddl.h"
#include "dialect/translate/sqlite_names.h"

#include <strings.h>

namespace kavro::engine {

namespace {

// SQLite's own tables and virtual tables. The translator already refuses statements that name
// them; this holds for any other way in. The schema tables stay readable: SQLite's definition
// statements read them while running a user's CREATE, DROP or ALTER.
bool isInternalTable(const char* name) {
    return name && dialect::isSqliteTable(name) && !dialect::isSqliteSchemaTable(name);
}

// SQLite's functions that tell about the library or its storage: versions and build options, row
// offsets in the file, the address of a tokenizer, loading a library. (SQLite's own rename
// functions, which ALTER runs, are not on the list.)
bool isInternalFunction(const char* name) {
    for (const char* function : {"sqlite_version", "sqlite_source_id", "sqlite_compileoption_get",
                                 "sqlite_compileoption_used", "sqlite_offset", "fts3_tokenizer",
                                 "fts5_source_id", "load_extension"}) {
        if (name && strcasecmp(name, function) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

void AccessGuard::install(sqlite3* db) {
    sqlite3_set_authorizer(db, &AccessGuard::authorize, this);
}

int AccessGuard::authorize(void* self, int action, const char* a, const char* b, const char* db,
                           const char* inner) {
    const auto& guard = *static_cast<const AccessGuard*>(self);
    const int verdict = guard.decide(action, a, b);
    if (verdict != SQLITE_OK || guard.internal()) {
        if (verdict != SQLITE_OK) {
            lastDenialHidesObject = false;
        }
        return verdict;
    }
    const CallState* call = guard.gate_.current();
    const char* view = guard.viewOf(inner);
    const int access =
        objectAccess(guard.currentRights(), action, a, b, db, view, call && call->rights);
    if (access != SQLITE_OK && inner && !view && !guard.isWithTable(inner)) {
        deniedInUnknownView = true;
    }
    return access;
}

bool AccessGuard::isWithTable(const char* name) const {
    const CallState* call = gate_.current();
    if (!call || !call->withTables) {
        return false;
    }
    for (const auto& table : *call->withTables) {
        if (strcasecmp(table.c_str(), name) == 0) {
            return true;
        }
    }
    return false;
}

const char* AccessGuard::viewOf(const char* inner) const {
    return inner && rights_.isView(inner) && !isWithTable(inner) ? inner : nullptr;
}

WithTablesScope::WithTablesScope(CallGate& gate, const std::vector<std::string>& withTables)
    : call_(gate.current()) {
    saved_ = call_ ? call_->withTables : nullptr;
    if (call_) {
        call_->withTables = &withTables;
    }
}

WithTablesScope::~WithTablesScope() {
    if (call_) {
        call_->withTables = saved_;
    }
}

RightsScope::RightsScope(CallGate& gate, const Rights& rights) : call_(gate.current()) {
    saved_ = call_ ? call_->rights : nullptr;
    if (call_) {
        call_->rights = &rights;
    }
}

RightsScope::~RightsScope() {
    if (call_) {
        call_->rights = saved_;
    }
}

int AccessGuard::decide(int action, const char* a, const char* b) const {
    if (internal()) {
        return SQLITE_OK;
    }
    switch (action) {
        // Files and the connection's set-up are the engine's business.
        case SQLITE_ATTACH:
        case SQLITE_DETACH:
        case SQLITE_PRAGMA:
            return SQLITE_DENY;
        // Of the virtual tables, users make and drop only global temporary tables (b: the module).
        case SQLITE_CREATE_VTABLE:
        case SQLITE_DROP_VTABLE:
            return b && strcasecmp(b, dialect::kTemporaryTableModule) == 0 &&
                           !catalogue::isProtectedTable(a)
                       ? SQLITE_OK
                       : SQLITE_DENY;
        case SQLITE_READ:
            return catalogue::isPrivateTable(a) || isInternalTable(a) ? SQLITE_DENY : SQLITE_OK;
        case SQLITE_FUNCTION:
            return isInternalFunction(b) ? SQLITE_DENY : SQLITE_OK;
        case SQLITE_SELECT:
        case SQLITE_RECURSIVE:
        case SQLITE_TRANSACTION:
        case SQLITE_SAVEPOINT:
            return SQLITE_OK;
        default:
            // Every remaining action writes or defines something; the names it reports (table,
            // index, trigger) must not be a catalogue table, nor DUAL, which users only read.
            // (Definitions also report a write of SQLite's schema table, which SQLite itself
            // keeps to its own statements.)
            return catalogue::isProtectedTable(a) || catalogue::isProtectedTable(b) ? SQLITE_DENY
                                                                                    : SQLITE_OK;
    }
}

}  // namespace kavro::engine
