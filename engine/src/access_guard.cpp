#include "access_guard.h"

#include "catalogue.h"

namespace kavro::engine {

void AccessGuard::install(sqlite3* db) {
    sqlite3_set_authorizer(db, &AccessGuard::authorize, this);
}

int AccessGuard::authorize(void* self, int action, const char* a, const char* b, const char*,
                           const char*) {
    return static_cast<const AccessGuard*>(self)->decide(action, a, b);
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
        case SQLITE_CREATE_VTABLE:
        case SQLITE_DROP_VTABLE:
            return SQLITE_DENY;
        case SQLITE_READ:
            return catalogue::isPrivateTable(a) ? SQLITE_DENY : SQLITE_OK;
        case SQLITE_SELECT:
        case SQLITE_FUNCTION:
        case SQLITE_RECURSIVE:
        case SQLITE_TRANSACTION:
        case SQLITE_SAVEPOINT:
            return SQLITE_OK;
        default:
            // Every remaining action writes or defines something; the names it reports (table,
            // index, trigger) must not be a catalogue table, nor DUAL, which users only read.
            return catalogue::isProtectedTable(a) || catalogue::isProtectedTable(b) ? SQLITE_DENY
                                                                                    : SQLITE_OK;
    }
}

}  // namespace kavro::engine
