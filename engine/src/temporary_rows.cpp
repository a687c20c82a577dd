#include "temporary_rows.h"

#include <algorithm>

#include "dialect/functions/registration.h"
#include "dialect/translate/printer.h"
#include "dialect/values/ora_codes.h"
#include "kavro/engine.h"
#include "sqlite_errors.h"

namespace kavro::engine {

namespace {

[[noreturn]] void unsupported(const std::string& what) {
    throw ora::detailed(ora::Code::TemporaryTableFeature, what);
}

DbHandle openPrivateDatabase() {
    sqlite3* raw = nullptr;
    // In memory and opened by nobody else; nothing of it ever reaches a file, journals and sorts
    // included.
    const int rc = sqlite3_open_v2(
        ":memory:", &raw,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_NOMUTEX,
        nullptr);
    DbHandle db(raw);
    if (rc != SQLITE_OK) {
        throwSqliteError(db.get(), rc);
    }
    Statement(db.get(), "PRAGMA temp_store = MEMORY").run();
    dialect::registerBlankPaddedCollation(db.get());  // CHAR columns are declared with it
    return db;
}

std::string collationOf(sqlite3* db, const std::string& table, std::string_view column) {
    const char* collation = nullptr;
    const int rc =
        sqlite3_table_column_metadata(db, "main", table.c_str(), std::string(column).c_str(),
                                      nullptr, &collation, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        throwSqliteError(db, rc);
    }
    return collation ? collation : "BINARY";
}

void bindAll(Statement& statement, int first, sqlite3_value** values, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        sqlite3_bind_value(statement.get(), first + static_cast<int>(i), values[i]);
    }
}

}  // namespace

TemporaryRows::TemporaryRows(std::string table, const std::vector<std::string>& definitions,
                             OnCommit onCommit)
    : table_(std::move(table)),
      definitions_(definitions),
      onCommit_(onCommit),
      db_(openPrivateDatabase()) {
    if (definitions.empty()) {
        throw ora::detailed(ora::Code::InvalidIdentifier, "a temporary table needs its columns");
    }
    std::string create = "CREATE TABLE " + dialect::quoteName(table_) + "(";
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        create += (i ? ", " : "") + definitions[i];
    }
    Statement(db_.get(), create + ")").run();

    Statement info(db_.get(), "SELECT name, type, dflt_value FROM pragma_table_info(?1)");
    info.bindText(1, table_);
    while (info.step()) {
        if (!info.columnIsNull(2)) {
            // SQLite fills the columns an INSERT leaves out of a virtual table with Null, so a
            // default could never apply.
            unsupported("column DEFAULT");
        }
        columns_.push_back({std::string(info.columnText(0)), std::string(info.columnText(1)),
                            collationOf(db_.get(), table_, info.columnText(0))});
    }
    Statement keys(db_.get(),
                   "SELECT group_concat(k.cid) FROM pragma_index_list(?1) i, "
                   "pragma_index_info(i.name) k WHERE i.\"unique\" GROUP BY i.name");
    keys.bindText(1, table_);
    while (keys.step()) {
        std::vector<int> key;
        std::string_view text = keys.columnText(0);
        while (!text.empty()) {
            const auto comma = text.find(',');
            key.push_back(std::stoi(std::string(text.substr(0, comma))));
            text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        }
        uniqueKeys_.push_back(std::move(key));
    }

    prepareWrites();
}

void TemporaryRows::prepareWrites() {
    std::string names;
    std::string marks;
    std::string sets;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const std::string name = dialect::quoteName(columns_[i].name);
        const std::string mark = "?" + std::to_string(i + 1);
        names += (i ? ", " : "") + name;
        marks += (i ? ", " : "") + mark;
        sets += (i ? ", " : "") + name + " = " + mark;
    }
    const std::string quoted = dialect::quoteName(table_);
    const std::string last = "?" + std::to_string(columns_.size() + 1);
    insert_ =
        Statement(db_.get(), "INSERT INTO " + quoted + "(" + names + ") VALUES (" + marks + ")");
    update_ = Statement(db_.get(), "UPDATE " + quoted + " SET " + sets + " WHERE rowid = " + last);
    delete_ = Statement(db_.get(), "DELETE FROM " + quoted + " WHERE rowid = ?1");
}

std::string TemporaryRows::declaration() const {
    std::string out = "CREATE TABLE x(";
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const Column& column = columns_[i];
        out += (i ? ", " : "") + dialect::quoteName(column.name) + " " + column.type;
        if (column.collation != "BINARY") {
            out += " COLLATE " + dialect::quoteName(column.collation);
        }
    }
    return out + ")";
}

bool TemporaryRows::coversUniqueKey(const std::vector<int>& columns) const {
    return std::any_of(uniqueKeys_.begin(), uniqueKeys_.end(), [&](const std::vector<int>& key) {
        return std::all_of(key.begin(), key.end(), [&](int column) {
            return std::find(columns.begin(), columns.end(), column) != columns.end();
        });
    });
}

Statement TemporaryRows::select(std::string_view where) const {
    std::string sql = "SELECT rowid";
    for (const auto& column : columns_) {
        sql += ", " + dialect::quoteName(column.name);
    }
    sql += " FROM " + dialect::quoteName(table_);
    if (!where.empty()) {
        sql += " WHERE " + std::string(where);
    }
    return Statement(db_.get(), sql);
}

int TemporaryRows::finish(Statement& statement) {
    const int rc = sqlite3_step(statement.get());
    // Reset at once: a write statement left pending would hold the transaction open.
    sqlite3_reset(statement.get());
    sqlite3_clear_bindings(statement.get());
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

int TemporaryRows::insert(sqlite3_value* rowid, sqlite3_value** values, sqlite3_int64& newRowid) {
    int rc = SQLITE_OK;
    if (sqlite3_value_type(rowid) == SQLITE_NULL) {
        bindAll(insert_, 1, values, columns_.size());
        rc = finish(insert_);
    } else {
        // A row id chosen by the statement: rare enough to prepare each time.
        std::string names = "rowid";
        std::string marks = "?1";
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            names += ", " + dialect::quoteName(columns_[i].name);
            marks += ", ?" + std::to_string(i + 2);
        }
        Statement insert(db_.get(), "INSERT INTO " + dialect::quoteName(table_) + "(" + names +
                                        ") VALUES (" + marks + ")");
        sqlite3_bind_value(insert.get(), 1, rowid);
        bindAll(insert, 2, values, columns_.size());
        rc = finish(insert);
    }
    newRowid = sqlite3_last_insert_rowid(db_.get());
    return rc;
}

int TemporaryRows::update(sqlite3_value* oldRowid, sqlite3_value* newRowid,
                          sqlite3_value** values) {
    bindAll(update_, 1, values, columns_.size());
    sqlite3_bind_value(update_.get(), static_cast<int>(columns_.size()) + 1, oldRowid);
    int rc = finish(update_);
    if (rc == SQLITE_OK && sqlite3_value_int64(oldRowid) != sqlite3_value_int64(newRowid)) {
        Statement move(db_.get(),
                       "UPDATE " + dialect::quoteName(table_) + " SET rowid = ?1 WHERE rowid = ?2");
        sqlite3_bind_value(move.get(), 1, newRowid);
        sqlite3_bind_value(move.get(), 2, oldRowid);
        rc = finish(move);
    }
    return rc;
}

int TemporaryRows::remove(sqlite3_value* rowid) {
    sqlite3_bind_value(delete_.get(), 1, rowid);
    return finish(delete_);
}

int TemporaryRows::rename(std::string_view name) {
    const int rc = exec("ALTER TABLE " + dialect::quoteName(table_) + " RENAME TO " +
                        dialect::quoteName(std::string(name)));
    if (rc == SQLITE_OK) {
        table_ = name;
        try {
            prepareWrites();
        } catch (const Error&) {
            return SQLITE_ERROR;
        }
    }
    return rc;
}

int TemporaryRows::exec(const std::string& sql) {
    return sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, nullptr);
}

std::string TemporaryRows::savepointName(std::size_t index) {
    return "KAVRO_ROWS_" + std::to_string(index);
}

int TemporaryRows::begin() {
    // Our savepoint 0 stands for the start of the transaction.
    levels_.assign(1, -1);
    return exec("SAVEPOINT " + savepointName(0));
}

int TemporaryRows::commit() {
    levels_.clear();
    int rc = sqlite3_get_autocommit(db_.get()) ? SQLITE_OK : exec("COMMIT");
    if (rc == SQLITE_OK && onCommit_ == OnCommit::DeleteRows) {
        rc = exec("DELETE FROM " + dialect::quoteName(table_));
    }
    return rc;
}

int TemporaryRows::rollback() {
    levels_.clear();
    return sqlite3_get_autocommit(db_.get()) ? SQLITE_OK : exec("ROLLBACK");
}

int TemporaryRows::savepoint(int level) {
    if (levels_.empty()) {
        return SQLITE_OK;  // not in a transaction of ours: nothing to mark
    }
    levels_.push_back(level);
    return exec("SAVEPOINT " + savepointName(levels_.size() - 1));
}

std::size_t TemporaryRows::firstAtOrAfter(int level) const {
    for (std::size_t i = 1; i < levels_.size(); ++i) {
        if (levels_[i] >= level) {
            return i;
        }
    }
    return levels_.size();
}

int TemporaryRows::release(int level) {
    const std::size_t first = firstAtOrAfter(level);
    if (first >= levels_.size()) {
        return SQLITE_OK;
    }
    levels_.resize(first);
    return exec("RELEASE " + savepointName(first));
}

int TemporaryRows::rollbackTo(int level) {
    if (levels_.empty()) {
        return SQLITE_OK;
    }
    std::size_t target = firstAtOrAfter(level);
    if (target == 1 && levels_[target] != level) {
        // We have no savepoint for that level: the connection took it before our first write,
        // so what we hold of it is the start of the transaction.
        target = 0;
    } else if (target >= levels_.size()) {
        // No savepoint of ours at or after it: the connection's transaction savepoint (level -1)
        // is the start of ours; any later level has seen no writes of ours.
        if (level >= 0) {
            return SQLITE_OK;
        }
        target = 0;
    }
    levels_.resize(target + 1);
    return exec("ROLLBACK TO " + savepointName(target));
}

}  // namespace kavro::engine
