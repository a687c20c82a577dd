#include <optional>

#include "connection_impl.h"
#include "pg/server_connection.h"
#include "sqlite_handles.h"

namespace kavro::engine {

Transaction::Transaction(Connection& connection) : db_(nullptr) {
    if (auto* server = connection.server()) {
        gate_ = server->sharedGate();
        CallLock call(*gate_);
        server->begin();
        server_ = server;
        return;
    }
    gate_ = connection.impl().sharedGate();
    CallLock call(*gate_);
    db_ = connection.impl().db();
    Statement(db_, "BEGIN").run();
}

Transaction::Transaction(sqlite3* db) : db_(db) {
    Statement(db, "BEGIN").run();
}

Transaction::~Transaction() {
    if (done_) {
        return;
    }
    try {
        std::optional<CallLock> call;
        if (gate_) {
            call.emplace(*gate_);
        }
        if (server_) {
            server_->rollback();
            return;
        }
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    } catch (const Error&) {
        // The connection closed first, and closing rolled the transaction back.
    }
}

void Transaction::commit() {
    std::optional<CallLock> call;  // none for the engine's own handles
    if (gate_) {
        call.emplace(*gate_);
    }
    if (server_) {
        server_->commit();
    } else {
        Statement(db_, "COMMIT").run();
    }
    done_ = true;
}

}  // namespace kavro::engine
