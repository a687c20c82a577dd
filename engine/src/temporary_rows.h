// The rows of one global temporary table on one connection. They live in a private in-memory
// database of their own, which no other connection and no file ever sees: they go when the
// connection closes, and a crashed process leaves nothing behind. That database holds one ordinary
// table made from the definition, so its constraints (primary key, NOT NULL, CHECK) and column
// affinities hold as for any table; its transaction follows the connection's, savepoints included.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

#include "sqlite_handles.h"

namespace kavro::engine {

enum class OnCommit {
    PreserveRows,  // rows stay until the connection closes
    DeleteRows,    // rows go when their transaction commits
};

class TemporaryRows {
  public:
    struct Column {
        std::string name;
        std::string type;
        std::string collation;  // as the private table compares the column ("BINARY" by default)
    };

    // Makes the private table `table` from the column and constraint definitions of the CREATE
    // statement. Throws Error (ORA-14451 for what a temporary table cannot have).
    TemporaryRows(std::string table, const std::vector<std::string>& definitions,
                  OnCommit onCommit);
    TemporaryRows(const TemporaryRows&) = delete;
    TemporaryRows& operator=(const TemporaryRows&) = delete;

    // True when these rows were made from that definition.
    bool madeFrom(const std::vector<std::string>& definitions, OnCommit onCommit) const {
        return definitions == definitions_ && onCommit == onCommit_;
    }
    const std::vector<Column>& columns() const { return columns_; }
    // The columns as SQLite's declaration of the virtual table wants them: names, types and the
    // collations other than BINARY, so that the connection compares them as the private table does
    // (a CHAR column blank-padded).
    std::string declaration() const;
    // True when the columns listed (by position) make up the primary key or a unique key.
    bool coversUniqueKey(const std::vector<int>& columns) const;

    // A scan of the rows: the row id, then the columns in order; `where` uses ?1, ?2, ...
    Statement select(std::string_view where) const;

    // Row changes, in SQLite's terms for virtual tables. Each returns SQLite's result code and
    // leaves the message in message(); insert sets `rowid` to the new row's id.
    int insert(sqlite3_value* rowid, sqlite3_value** values, sqlite3_int64& newRowid);
    int update(sqlite3_value* oldRowid, sqlite3_value* newRowid, sqlite3_value** values);
    int remove(sqlite3_value* rowid);
    // The table's new name, so that messages name it as users do.
    int rename(std::string_view name);

    // The connection's transaction, mirrored. Savepoint levels are SQLite's numbers for the
    // connection's savepoints; the rows join a transaction at its first write, so a level may be
    // older than any savepoint they have.
    int begin();
    int commit();
    int rollback();
    int savepoint(int level);
    int release(int level);
    int rollbackTo(int level);

    std::string message() const { return sqlite3_errmsg(db_.get()); }

  private:
    // The statements that change rows, for the table's current name.
    void prepareWrites();
    int exec(const std::string& sql);
    int finish(Statement& statement);
    // The savepoint of ours taken for `level` or after it: rolled back to or released for it.
    std::size_t firstAtOrAfter(int level) const;
    static std::string savepointName(std::size_t index);

    std::string table_;
    std::vector<std::string> definitions_;
    OnCommit onCommit_;
    DbHandle db_;
    std::vector<Column> columns_;
    std::vector<std::vector<int>> uniqueKeys_;
    Statement insert_;
    Statement update_;
    Statement delete_;
    // Levels of the connection's savepoints that our savepoints stand for, oldest first; our
    // savepoint i is named savepointName(i).
    std::vector<int> levels_;
};

}  // namespace kavro::engine
