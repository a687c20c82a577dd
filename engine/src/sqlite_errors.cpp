#include "sqlite_errors.h"

#include <string>
#include <vector>

#include "denial.h"
#include "dialect/values/ora_codes.h"
#include "kavro/sql_text.h"

namespace kavro::engine {

namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The text after `prefix`, or the whole message when SQLite worded it otherwise.
std::string_view detailAfter(std::string_view message, std::string_view prefix) {
    return startsWith(message, prefix) ? message.substr(prefix.size()) : message;
}

// "table T has 3 columns but 2 values were supplied" / "[table W has] 2 values for 3 columns":
// which side is short decides between Oracle's two errors.
Error valueCountError(std::string_view message) {
    std::vector<long> numbers;
    long current = -1;
    for (char c : message) {
        if (c >= '0' && c <= '9') {
            current = (current < 0 ? 0 : current * 10) + (c - '0');
        } else if (current >= 0) {
            numbers.push_back(current);
            current = -1;
        }
    }
    if (current >= 0) {
        numbers.push_back(current);
    }
    long values = 0;
    long columns = 0;
    if (startsWith(message, "table ") && contains(message, " columns but ") &&
        numbers.size() >= 2) {
        columns = numbers[numbers.size() - 2];
        values = numbers.back();
    } else if (numbers.size() >= 2) {
        values = numbers[0];
        columns = numbers[1];
    }
    return values < columns ? ora::error(ora::Code::NotEnoughValues)
                            : ora::error(ora::Code::TooManyValues);
}

// A constraint failed: the extended code names the kind, the message the columns.
Error constraintError(int resultCode, std::string_view message) {
    switch (resultCode) {
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY:
        case SQLITE_CONSTRAINT_ROWID:
            return ora::error(ora::Code::UniqueConstraint,
                              {detailAfter(message, "UNIQUE constraint failed: ")});
        case SQLITE_CONSTRAINT_NOTNULL:
            return ora::error(
                ora::Code::NullIntoNotNull,
                {quotedDottedName(detailAfter(message, "NOT NULL constraint failed: "))});
        case SQLITE_CONSTRAINT_CHECK:
            return ora::error(ora::Code::CheckConstraint,
                              {detailAfter(message, "CHECK constraint failed: ")});
        case SQLITE_CONSTRAINT_FOREIGNKEY:
            return ora::error(ora::Code::ParentKeyNotFound);
        case SQLITE_CONSTRAINT_TRIGGER:
            return ora::detailed(ora::Code::TriggerFailed, message);
        default:
            return ora::error(ora::Code::CheckConstraint, {message});
    }
}

// SQLITE_ERROR is SQLite's code for every fault of the statement itself; only its message tells
// them apart.
Error statementError(std::string_view m) {
    if (startsWith(m, "no such table:") || startsWith(m, "no such view:")) {
        return ora::error(ora::Code::NoSuchTable);
    }
    // A view kept in a schema file reads only the tables of that file.
    if (contains(m, "cannot reference objects in database")) {
        return ora::detailed(ora::Code::NoSuchTable, "a view reads only its own schema's tables");
    }
    // The access guard's refusal, as SQLite reports it where a function or a view is resolved.
    if (startsWith(m, "not authorized") ||
        (startsWith(m, "access to ") && endsWith(m, " is prohibited"))) {
        return ora::error(ora::Code::InsufficientPrivileges);
    }
    // INSERT INTO t (x) of a column t does not have.
    if (startsWith(m, "table ") && contains(m, " has no column named ")) {
        return ora::about(ora::Code::InvalidIdentifier,
                          quotedDottedName(m.substr(m.find(" has no column named ") + 21)));
    }
    if (startsWith(m, "no such column: ")) {
        return ora::about(ora::Code::InvalidIdentifier, quotedDottedName(m.substr(16)));
    }
    if (startsWith(m, "no such function: ")) {
        return ora::about(ora::Code::InvalidIdentifier, quotedDottedName(m.substr(18)));
    }
    if (startsWith(m, "wrong number of arguments to function")) {
        return ora::error(ora::Code::ArgumentCount);
    }
    if (startsWith(m, "ambiguous column name: ")) {
        return ora::error(ora::Code::AmbiguousColumn);
    }
    if (startsWith(m, "duplicate column name: ")) {
        return ora::error(ora::Code::DuplicateColumn);
    }
    // near "TOKEN": syntax error. Other messages may quote names that hold these words.
    if (startsWith(m, "near \"") && endsWith(m, "\": syntax error")) {
        return ora::error(ora::Code::NotProperlyEnded);
    }
    if (m == "incomplete input" || startsWith(m, "unrecognized token:")) {
        return ora::error(ora::Code::InvalidStatement);
    }
    if (contains(m, " already exists")) {
        return ora::error(ora::Code::NameInUse);
    }
    if (contains(m, " values were supplied") || contains(m, " values for ")) {
        return valueCountError(m);
    }
    // A row value of the wrong width: (select a, b ...) where one value is wanted.
    if (contains(m, "sub-select returns") || m == "row value misused") {
        return ora::error(ora::Code::TooManyValues);
    }
    if (startsWith(m, "misuse of aggregate") || startsWith(m, "misuse of window function")) {
        return ora::error(ora::Code::GroupFunctionNotAllowed);
    }
    if (contains(m, "is not a function") || startsWith(m, "unknown function:")) {
        return ora::detailed(ora::Code::InvalidIdentifier, m);
    }
    if (contains(m, "ORDER BY term out of range") || contains(m, "GROUP BY term out of range")) {
        return ora::error(ora::Code::OrderByPosition);
    }
    // ALTER TABLE ... ADD of a column SQLite cannot fill in for the rows already there.
    if (startsWith(m, "Cannot add a column with non-constant default") ||
        startsWith(m, "Cannot add a PRIMARY KEY column") ||
        startsWith(m, "Cannot add a UNIQUE column")) {
        return ora::detailed(ora::Code::InvalidAlterTableOption, m);
    }
    if (startsWith(m, "Cannot add a NOT NULL column with default value NULL")) {
        return ora::error(ora::Code::NotNullColumnOnFilledTable);
    }
    // A global temporary table is a virtual table underneath.
    if (m == "virtual tables may not be altered" || m == "virtual tables may not be indexed") {
        return ora::error(ora::Code::TemporaryTableFeature);
    }
    if (startsWith(m, "cannot start a transaction within a transaction")) {
        return ora::error(ora::Code::SetTransactionFirst);
    }
    if (startsWith(m, "too many SQL variables")) {
        return ora::error(ora::Code::InvalidBindName);
    }
    if (startsWith(m, "parser stack overflow") || startsWith(m, "Expression tree is too large") ||
        startsWith(m, "too many terms in compound SELECT") ||
        startsWith(m, "too many FROM clause terms") ||
        startsWith(m, "too many columns in result set") ||
        startsWith(m, "too many references to")) {
        return ora::detailed(ora::Code::TooManyCursors, "statement too complex");
    }
    // SQLite's JSON functions on text that is no JSON.
    if (m == "malformed JSON") {
        return ora::error(ora::Code::JsonSyntax);
    }
    return ora::internal({m});
}

}  // namespace

Error mapSqliteError(int resultCode, std::string_view message) {
    // Our own functions and routines raise errors already in Oracle's form.
    if (startsWith(message, "ORA-")) {
        return Error::fromMessage(std::string(message));
    }
    const int primary = resultCode & 0xff;
    switch (primary) {
        case SQLITE_CONSTRAINT:
            return constraintError(resultCode, message);
        case SQLITE_AUTH:
            if (lastDenialHidesObject) {
                return ora::error(ora::Code::NoSuchTable);
            }
            return ora::error(ora::Code::InsufficientPrivileges);
        case SQLITE_PERM:
            return ora::error(ora::Code::InsufficientPrivileges);
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return ora::error(ora::Code::ResourceBusy);
        case SQLITE_INTERRUPT:
            return ora::error(ora::Code::Cancelled);
        case SQLITE_MISMATCH:
            return ora::error(ora::Code::InconsistentDatatypes);
        case SQLITE_RANGE:
            return ora::error(ora::Code::IllegalVariable);
        case SQLITE_TOOBIG:
            // A value or the statement's text past the engine's limit on one value.
            if (message == "statement too long") {
                return ora::detailed(ora::Code::TooManyCursors, "statement too long");
            }
            return ora::error(ora::Code::ConcatenationTooLong);
        case SQLITE_NOMEM:
            return ora::error(ora::Code::OutOfMemory);
        case SQLITE_FULL:
            return ora::error(ora::Code::DiskFull);
        case SQLITE_READONLY:
            return ora::error(ora::Code::ReadOnly);
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return ora::detailed(ora::Code::DataBlockCorrupted, message);
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
            return ora::detailed(ora::Code::IoError, message);
        case SQLITE_ERROR:
            return statementError(message);
        default:
            return ora::internal({std::to_string(resultCode), message});
    }
}

void throwSqliteError(sqlite3* db, int resultCode) {
    // The connection's extended code is finer than what an open or prepare returned.
    const int code = db ? sqlite3_extended_errcode(db) : resultCode;
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode);
    throw mapSqliteError(code ? code : resultCode, message ? message : "");
}

}  // namespace kavro::engine
