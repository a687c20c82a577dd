#include "sqlite_errors.h"

#include <functional>
#include <string>
#include <vector>

#include "names.h"

namespace kavro::engine {

namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

std::string_view after(std::string_view text, std::string_view prefix) {
    return text.substr(prefix.size());
}

// "table T has 3 columns but 2 values were supplied" / "2 values for 3 columns": which side is
// short decides between Oracle's two errors.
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
    if (startsWith(message, "table ") && numbers.size() >= 2) {
        columns = numbers[numbers.size() - 2];
        values = numbers.back();
    } else if (numbers.size() >= 2) {
        values = numbers[0];
        columns = numbers[1];
    }
    return values < columns ? Error(947, "not enough values") : Error(913, "too many values");
}

struct Rule {
    std::function<bool(std::string_view)> matches;
    std::function<Error(std::string_view)> make;
};

const std::vector<Rule>& rules() {
    static const std::vector<Rule> table = {
        {[](auto m) { return startsWith(m, "no such table:"); },
         [](auto) { return Error(942, "table or view does not exist"); }},
        {[](auto m) { return startsWith(m, "no such column: "); },
         [](auto m) {
             return Error(904,
                          quotedDottedName(after(m, "no such column: ")) + ": invalid identifier");
         }},
        {[](auto m) { return startsWith(m, "no such function: "); },
         [](auto m) {
             return Error(
                 904, quotedDottedName(after(m, "no such function: ")) + ": invalid identifier");
         }},
        {[](auto m) { return startsWith(m, "wrong number of arguments to function"); },
         [](auto) { return Error(909, "invalid number of arguments"); }},
        {[](auto m) { return startsWith(m, "ambiguous column name: "); },
         [](auto) { return Error(918, "column ambiguously defined"); }},
        {[](auto m) { return startsWith(m, "duplicate column name: "); },
         [](auto) { return Error(957, "duplicate column name"); }},
        {[](auto m) { return m.find(": syntax error") != std::string_view::npos; },
         [](auto) { return Error(933, "SQL command not properly ended"); }},
        {[](auto m) { return m == "incomplete input" || startsWith(m, "unrecognized token:"); },
         [](auto) { return Error(900, "invalid SQL statement"); }},
        {[](auto m) { return startsWith(m, "UNIQUE constraint failed: "); },
         [](auto m) {
             return Error(1, "unique constraint (" +
                                 std::string(after(m, "UNIQUE constraint failed: ")) +
                                 ") violated");
         }},
        {[](auto m) { return startsWith(m, "NOT NULL constraint failed: "); },
         [](auto m) {
             return Error(1400, "cannot insert NULL into (" +
                                    quotedDottedName(after(m, "NOT NULL constraint failed: ")) +
                                    ")");
         }},
        {[](auto m) { return startsWith(m, "CHECK constraint failed: "); },
         [](auto m) {
             return Error(2290, "check constraint (" +
                                    std::string(after(m, "CHECK constraint failed: ")) +
                                    ") violated");
         }},
        {[](auto m) { return startsWith(m, "FOREIGN KEY constraint failed"); },
         [](auto) { return Error(2291, "integrity constraint violated - parent key not found"); }},
        {[](auto m) { return m.find(" already exists") != std::string_view::npos; },
         [](auto) { return Error(955, "name is already used by an existing object"); }},
        {[](auto m) {
             return m.find(" values were supplied") != std::string_view::npos ||
                    m.find(" values for ") != std::string_view::npos;
         },
         valueCountError},
        {[](auto m) { return m.find("sub-select returns") != std::string_view::npos; },
         [](auto) { return Error(913, "too many values"); }},
        {[](auto m) { return startsWith(m, "misuse of aggregate"); },
         [](auto) { return Error(934, "group function is not allowed here"); }},
        {[](auto m) { return m == "datatype mismatch"; },
         [](auto) { return Error(932, "inconsistent datatypes"); }},
    };
    return table;
}

}  // namespace

Error mapSqliteError(int resultCode, std::string_view message) {
    if (startsWith(message, "ORA-")) {
        return Error::fromMessage(std::string(message));
    }
    switch (resultCode & 0xff) {
        case SQLITE_AUTH:
            return Error(1031, "insufficient privileges");
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Error(54, "resource busy and acquire with NOWAIT specified or timeout expired");
        case SQLITE_INTERRUPT:
            return Error(1013, "user requested cancel of current operation");
        default:
            break;
    }
    for (const auto& rule : rules()) {
        if (rule.matches(message)) {
            return rule.make(message);
        }
    }
    return Error(600, "internal error code, arguments: [" + std::string(message) + "]");
}

void throwSqliteError(sqlite3* db, int resultCode) {
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode);
    throw mapSqliteError(resultCode, message ? message : "");
}

}  // namespace kavro::engine
