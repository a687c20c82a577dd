#include "row_locks.h"

#include <algorithm>
#include <limits>
#include <string>

#include "catalogue.h"
#include "database_folder.h"
#include "dialect/translate/printer.h"
#include "dialect/values/ora_codes.h"
#include "sqlite_errors.h"

namespace kavro::engine {

namespace {

// The connection's wait for a locked file, set for one lock and put back after it.
class BusyWait {
  public:
    BusyWait(sqlite3* db, int milliseconds) : db_(db) { sqlite3_busy_timeout(db_, milliseconds); }
    ~BusyWait() { sqlite3_busy_timeout(db_, folder::kBusyTimeoutMs); }
    BusyWait(const BusyWait&) = delete;
    BusyWait& operator=(const BusyWait&) = delete;

  private:
    sqlite3* db_;
};

int waitMilliseconds(const dialect::RowLock& lock) {
    switch (lock.wait) {
        case dialect::RowLockWait::NoWait:
            return 0;
        case dialect::RowLockWait::Seconds:
            return std::min(lock.seconds, std::numeric_limits<int>::max() / 1000) * 1000;
        case dialect::RowLockWait::None:
        case dialect::RowLockWait::AsWrite:
            break;
    }
    return folder::kBusyTimeoutMs;
}

int exec(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

// Writing a schema file's format version, which every file of an open database carries, takes
// the file's write lock and changes nothing. Nothing is read first: SQLite waits for a lock only
// where the connection holds none on the file yet (a reader that waits for a writer could wait on
// it forever).
int lockSchema(sqlite3* db, std::string_view schema) {
    const std::string name(schema);
    if (sqlite3_txn_state(db, name.c_str()) == SQLITE_TXN_WRITE) {
        return SQLITE_OK;
    }
    return exec(db, "PRAGMA " + dialect::quoteName(name) +
                        ".user_version = " + std::to_string(catalogue::kFormatVersion));
}

}  // namespace

void lockForUpdate(Connection::Impl& connection, const dialect::RowLock& lock) {
    if (lock.wait == dialect::RowLockWait::None) {
        return;
    }
    sqlite3* db = connection.db();
    AccessGuard::Internal internal(connection.access());
    BusyWait wait(db, waitMilliseconds(lock));
    const bool began = sqlite3_get_autocommit(db) != 0;
    int rc = began ? exec(db, "BEGIN") : SQLITE_OK;
    for (const folder::SchemaFile& schema : folder::kSchemas) {
        if (rc != SQLITE_OK) {
            break;
        }
        rc = lockSchema(db, schema.schema);
    }
    if (rc == SQLITE_OK) {
        return;
    }
    const int primary = rc & 0xff;
    const Error failure =
        primary == SQLITE_BUSY || primary == SQLITE_LOCKED
            ? ora::error(lock.wait == dialect::RowLockWait::Seconds ? ora::Code::WaitTimeoutExpired
                                                                    : ora::Code::ResourceBusy)
            : mapSqliteError(rc, sqlite3_errmsg(db));
    if (began) {
        exec(db, "ROLLBACK");  // the transaction was only opened for the lock
    }
    throw failure;
}

}  // namespace kavro::engine
