// RAII owners of SQLite's handles: a database connection and a prepared statement.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <string_view>

#include "kavro/engine.h"

namespace kavro::engine {

struct DbCloser {
    // close_v2 defers the close until every statement is finalized, so a forgotten statement can
    // never leave a dangling connection behind.
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

// One prepared statement; finalized when the object goes.
class Statement {
  public:
    Statement() = default;
    // Prepares exactly one statement; a second statement in `sql` is an error. Throws the mapped
    // ORA error on failure.
    Statement(sqlite3* db, std::string_view sql);

    explicit operator bool() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_.get(); }
    sqlite3* db() const { return sqlite3_db_handle(stmt_.get()); }

    // Steps once: true on a row, false when done; throws the mapped ORA error on failure.
    bool step();
    // Steps to the end, discarding rows.
    void run();
    void reset();

    void bindText(int index, std::string_view text);
    void bindBlob(int index, const void* data, int size);
    void bindInt(int index, sqlite3_int64 value);
    void bindNull(int index);

    std::string_view columnText(int column) const;
    sqlite3_int64 columnInt(int column) const { return sqlite3_column_int64(stmt_.get(), column); }
    bool columnIsNull(int column) const {
        return sqlite3_column_type(stmt_.get(), column) == SQLITE_NULL;
    }

  private:
    struct Finalizer {
        void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
    };
    std::unique_ptr<sqlite3_stmt, Finalizer> stmt_;
};

// The engine's transaction guard on a handle that has no connection yet (a database being made).
struct TransactionOnHandle {
    static Transaction begin(sqlite3* db) { return Transaction(db); }
};

}  // namespace kavro::engine
