/*
 * Wraps one SQLite transaction on a connection's raw handle. BEGIN runs in the constructor, COMMIT
 * in commit, and ROLLBACK in the destructor only while open_ is set. The statements go straight to
 * sqlite3_exec, not through the engine's translation.
 */
#include "demo/transaction.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace kavro::demo {
namespace {

void run(engine::Connection& connection, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(connection.sqlite(), sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // SQLite allocates the message, so it is copied before sqlite3_free; a null message reads
        // as "unknown error".
        std::string text = message != nullptr ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error(std::string(sql) + " failed: " + text);
    }
}

}  // namespace

Transaction::Transaction(engine::Connection& connection) : connection_(connection) {
    run(connection_, "BEGIN");
    open_ = true;
}

Transaction::~Transaction() {
    if (open_) {
        // The result is ignored, because a destructor may run during unwinding and must not throw.
        sqlite3_exec(connection_.sqlite(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void Transaction::commit() {
    run(connection_, "COMMIT");
    // A failed COMMIT throws before this line, leaving open_ set so the destructor rolls back.
    open_ = false;
}

}  // namespace kavro::demo
