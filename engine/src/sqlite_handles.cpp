#include "sqlite_handles.h"

#include <cctype>

#include "dialect/values/ora_codes.h"
#include "sqlite_errors.h"

namespace kavro::engine {

namespace {

bool onlyBlanks(const char* text, const char* end) {
    for (; text < end; ++text) {
        if (!std::isspace(static_cast<unsigned char>(*text)) && *text != ';') {
            return false;
        }
    }
    return true;
}

}  // namespace

Statement::Statement(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), 0, &raw, &tail);
    stmt_.reset(raw);
    if (rc != SQLITE_OK) {
        throwSqliteError(db, rc);
    }
    if (!raw) {
        throw ora::error(ora::Code::InvalidStatement);
    }
    if (!onlyBlanks(tail, sql.data() + sql.size())) {
        throw ora::error(ora::Code::NotProperlyEnded);
    }
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_.get());
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    // Statements from prepare_v3 return the failure's own code from step. The reset ends the
    // statement's implicit transaction at once, instead of at the next use.
    Error error = mapSqliteError(rc, sqlite3_errmsg(db()));
    sqlite3_reset(stmt_.get());
    throw error;
}

void Statement::run() {
    while (step()) {
    }
}

void Statement::reset() {
    sqlite3_reset(stmt_.get());
    sqlite3_clear_bindings(stmt_.get());
}

void Statement::bindText(int index, std::string_view text) {
    sqlite3_bind_text64(stmt_.get(), index, text.data(), text.size(), SQLITE_TRANSIENT,
                        SQLITE_UTF8);
}

void Statement::bindBlob(int index, const void* data, int size) {
    sqlite3_bind_blob(stmt_.get(), index, data, size, SQLITE_TRANSIENT);
}

void Statement::bindInt(int index, sqlite3_int64 value) {
    sqlite3_bind_int64(stmt_.get(), index, value);
}

void Statement::bindNull(int index) {
    sqlite3_bind_null(stmt_.get(), index);
}

std::string_view Statement::columnText(int column) const {
    const auto* text = sqlite3_column_text(stmt_.get(), column);
    if (!text) {
        return {};
    }
    return {reinterpret_cast<const char*>(text),
            static_cast<std::size_t>(sqlite3_column_bytes(stmt_.get(), column))};
}

}  // namespace kavro::engine
