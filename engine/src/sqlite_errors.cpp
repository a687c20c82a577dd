#include "sqlite_errors.h"

#include <string>
#include <vector>

#include "denial.h"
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
    return values < columns ? Error(947, "not enough values") : Error(913, "too many values");
}

// A constraint failed: the extended code names the kind, the message the columns.
Error constraintError(int resultCode, std::string_view message) {
    switch (resultCode) {
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY:
        case SQLITE_CONSTRAINT_ROWID:
            return Error(1, "unique constraint (" +
                                std::string(detailAfter(message, "UNIQUE constraint failed: ")) +
                                ") violated");
        case SQLITE_CONSTRAINT_NOTNULL:
            return Error(
                1400, "cannot insert NULL into (" +
                          quotedDottedName(detailAfter(message, "NOT NULL constraint failed: ")) +
                          ")");
        case SQLITE_CONSTRAINT_CHECK:
            return Error(2290, "check constraint (" +
                                   std::string(detailAfter(message, "CHECK constraint failed: ")) +
                                   ") violated");
        case SQLITE_CONSTRAINT_FOREIGNKEY:
            return Error(2291, "integrity constraint violated - parent key not found");
        case SQLITE_CONSTRAINT_TRIGGER:
            return Error(4088, "error during execution of trigger: " + std::string(message));
        default:
            return Error(2290, "check constraint violated: " + std::string(message));
    }
}

// SQLITE_ERROR is SQLite's code for every fault of the statement itself; only its message tells
// them apart.
Error statementError(std::string_view m) {
    if (startsWith(m, "no such table:") || startsWith(m, "no such view:")) {
        return Error(942, "table or view does not exist");
    }
    // A view kept in a schema file reads only the tables of that file.
    if (contains(m, "cannot reference objects in database")) {
        return Error(942,
                     "table or view does not exist: a view reads only its own schema's tables");
    }
    // The access guard's refusal, as SQLite reports it where a function or a view is resolved.
    if (startsWith(m, "not authorized") ||
        (startsWith(m, "access to ") && endsWith(m, " is prohibited"))) {
        return Error(1031, "insufficient privileges");
    }
    // INSERT INTO t (x) of a column t does not have.
    if (startsWith(m, "table ") && contains(m, " has no column named ")) {
        return Error(904, quotedDottedName(m.substr(m.find(" has no column named ") + 21)) +
                              ": invalid identifier");
    }
    if (startsWith(m, "no such column: ")) {
        return Error(904, quotedDottedName(m.substr(16)) + ": invalid identifier");
    }
    if (startsWith(m, "no such function: ")) {
        return Error(904, quotedDottedName(m.substr(18)) + ": invalid identifier");
    }
    if (startsWith(m, "wrong number of arguments to function")) {
        return Error(909, "invalid number of arguments");
    }
    if (startsWith(m, "ambiguous column name: ")) {
        return Error(918, "column ambiguously defined");
    }
    if (startsWith(m, "duplicate column name: ")) {
        return Error(957, "duplicate column name");
    }
    // near "TOKEN": syntax error. Other messages may quote names that hold these words.
    if (startsWith(m, "near \"") && endsWith(m, "\": syntax error")) {
        return Error(933, "SQL command not properly ended");
    }
    if (m == "incomplete input" || startsWith(m, "unrecognized token:")) {
        return Error(900, "invalid SQL statement");
    }
    if (contains(m, " already exists")) {
        return Error(955, "name is already used by an existing object");
    }
    if (contains(m, " values were supplied") || contains(m, " values for ")) {
        return valueCountError(m);
    }
    // A row value of the wrong width: (select a, b ...) where one value is wanted.
    if (contains(m, "sub-select returns") || m == "row value misused") {
        return Error(913, "too many values");
    }
    if (startsWith(m, "misuse of aggregate") || startsWith(m, "misuse of window function")) {
        return Error(934, "group function is not allowed here");
    }
    if (contains(m, "is not a function") || startsWith(m, "unknown function:")) {
        return Error(904, "invalid identifier: " + std::string(m));
    }
    if (contains(m, "ORDER BY term out of range") || contains(m, "GROUP BY term out of range")) {
        return Error(1785, "ORDER BY item must be the number of a SELECT-list expression");
    }
    // ALTER TABLE ... ADD of a column SQLite cannot fill in for the rows already there.
    if (startsWith(m, "Cannot add a column with non-constant default") ||
        startsWith(m, "Cannot add a PRIMARY KEY column") ||
        startsWith(m, "Cannot add a UNIQUE column")) {
        return Error(1735, "invalid ALTER TABLE option: " + std::string(m));
    }
    if (startsWith(m, "Cannot add a NOT NULL column with default value NULL")) {
        return Error(1758, "table must be empty to add mandatory (NOT NULL) column");
    }
    // A global temporary table is a virtual table underneath.
    if (m == "virtual tables may not be altered" || m == "virtual tables may not be indexed") {
        return Error(14451, "unsupported feature with temporary table");
    }
    if (startsWith(m, "cannot start a transaction within a transaction")) {
        return Error(1453, "SET TRANSACTION must be first statement of transaction");
    }
    if (startsWith(m, "too many SQL variables")) {
        return Error(1745, "invalid host/bind variable name");
    }
    if (startsWith(m, "parser stack overflow") || startsWith(m, "Expression tree is too large") ||
        startsWith(m, "too many terms in compound SELECT") ||
        startsWith(m, "too many FROM clause terms") ||
        startsWith(m, "too many columns in result set") ||
        startsWith(m, "too many references to")) {
        return Error(1000, "maximum open cursors exceeded: statement too complex");
    }
    // SQLite's JSON functions on text that is no JSON.
    if (m == "malformed JSON") {
        return Error(40441, "JSON syntax error");
    }
    return Error(600, "internal error code, arguments: [" + std::string(m) + "]");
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
                return Error(942, "table or view does not exist");
            }
            return Error(1031, "insufficient privileges");
        case SQLITE_PERM:
            return Error(1031, "insufficient privileges");
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Error(54, "resource busy and acquire with NOWAIT specified or timeout expired");
        case SQLITE_INTERRUPT:
            return Error(1013, "user requested cancel of current operation");
        case SQLITE_MISMATCH:
            return Error(932, "inconsistent datatypes");
        case SQLITE_RANGE:
            return Error(1036, "illegal variable name/number");
        case SQLITE_TOOBIG:
            // A value or the statement's text past the engine's limit on one value.
            if (message == "statement too long") {
                return Error(1000, "maximum open cursors exceeded: statement too long");
            }
            return Error(1489, "result of string concatenation is too long");
        case SQLITE_NOMEM:
            return Error(4030, "out of process memory");
        case SQLITE_FULL:
            return Error(1653, "unable to extend: the disk is full");
        case SQLITE_READONLY:
            return Error(16000, "database open for read-only access");
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return Error(1578, "data block corrupted: " + std::string(message));
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
            return Error(1115, "IO error reading or writing the database: " + std::string(message));
        case SQLITE_ERROR:
            return statementError(message);
        default:
            return Error(600, "internal error code, arguments: [" + std::to_string(resultCode) +
                                  "], [" + std::string(message) + "]");
    }
}

void throwSqliteError(sqlite3* db, int resultCode) {
    // The connection's extended code is finer than what an open or prepare returned.
    const int code = db ? sqlite3_extended_errcode(db) : resultCode;
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode);
    throw mapSqliteError(code ? code : resultCode, message ? message : "");
}

}  // namespace kavro::engine
