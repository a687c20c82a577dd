#include "savepoint.h"

#include "sqlite_handles.h"

namespace kavro::engine {

Savepoint::Savepoint(sqlite3* db, AccessGuard& guard, std::string name)
    : db_(db), guard_(guard), name_(std::move(name)) {
    AccessGuard::Internal internal(guard_);
    Statement(db_, "SAVEPOINT " + name_).run();
}

Savepoint::~Savepoint() {
    if (released_) {
        return;
    }
    // Best effort: after some failures (a full disk) SQLite has already rolled back.
    AccessGuard::Internal internal(guard_);
    sqlite3_exec(db_, ("ROLLBACK TO " + name_).c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(db_, ("RELEASE " + name_).c_str(), nullptr, nullptr, nullptr);
}

void Savepoint::release() {
    AccessGuard::Internal internal(guard_);
    Statement(db_, "RELEASE " + name_).run();
    released_ = true;
}

}  // namespace kavro::engine
