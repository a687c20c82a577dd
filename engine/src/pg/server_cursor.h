// The server driver's side of a cursor: the statement translated for the server and, for a query,
// its server cursor read in batches.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "server_connection.h"

namespace kavro::engine {

class KAVRO_ENGINE_LOCAL Cursor::ServerImpl {
  public:
    ServerImpl(Connection::ServerImpl& connection, std::string_view sql);
    ~ServerImpl();
    ServerImpl(const ServerImpl&) = delete;
    ServerImpl& operator=(const ServerImpl&) = delete;

    const std::vector<std::string>& parameterNames() const { return translation_->parameters; }
    void bind(std::string_view name, const Value& value);
    void execute();
    bool isQuery() const { return translation_->kind == dialect::StatementKind::Query; }
    const std::vector<Column>& columns() const { return columns_; }
    bool fetch();
    Value value(std::size_t column) const;
    std::int64_t rowsAffected() const { return rowsAffected_; }

    // From the connection, under its call lock. The transaction the server cursor was declared in
    // committed: the server keeps it from now on.
    void committed() { uncommitted_ = false; }
    bool holdsServerCursor() const { return !serverCursor_.empty(); }
    // That transaction is about to roll back, which would close the server cursor: the rest of its
    // rows are read now.
    void readRestBeforeRollback();
    // The connection is closing: every later use is an error.
    void connectionClosed();

    // The first batch answers the first screen; later ones are bigger, for a client reading all.
    static constexpr int kFirstBatch = 200;
    static constexpr int kLaterBatch = 2000;

  private:
    Connection::ServerImpl& live() const;
    void retranslateForBinds(Connection::ServerImpl& connection);
    // Runs the translation with the values bound: declares its server cursor and reads the
    // first batch, or runs the statement.
    void run(Connection::ServerImpl& connection);
    // Whether a failure may come of a translation kept from before a change of the database.
    static bool mayBeOutdated(const Error& e);
    // Translates the text again, past what was kept; whether the translation changed (and then
    // the connection forgets what it kept, and the cursor takes the new one).
    bool translateAfresh(Connection::ServerImpl& connection);
    void describeColumns(const PGresult* result);
    // Takes a batch; at a short one the server cursor is done and goes.
    void take(pg::ResultHandle batch, int asked);
    void releaseServerCursor();

    std::shared_ptr<CallGate> gate_;
    Connection::ServerImpl* connection_;  // followed only under a CallLock on gate_
    std::string sql_;
    std::shared_ptr<const dialect::Translation> untyped_;
    std::shared_ptr<const dialect::Translation> translation_;
    std::vector<Value> values_;  // one per parameter name; unbound ones are Null
    std::vector<Column> columns_;
    std::string serverCursor_;              // empty once the server has sent every row
    bool uncommitted_ = false;              // the server cursor dies with a rollback
    std::deque<pg::ResultHandle> batches_;  // rows received and not yet passed
    int row_ = -1;                          // in batches_.front()
    bool executed_ = false;
    bool onRow_ = false;
    std::int64_t rowsAffected_ = 0;
};

}  // namespace kavro::engine
