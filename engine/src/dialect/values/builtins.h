// The built-in functions the dialect knows, one row each: the registration of the SQLite
// functions, the typer, the group-function checks and the argument-count check all read this one
// table. The rows themselves are defined beside the bodies they name (functions/builtin_table.cpp);
// the translator reads them through this header alone, which names no function layer.
#pragma once

#include <span>
#include <string_view>

struct sqlite3_context;
struct sqlite3_value;

namespace kavro::engine::dialect {

// How the typer gives a call of the built-in its type.
enum class ResultType {
    Unknown,         // only the value tells (the typer leaves the call as it is)
    Number,          // a number, whatever the arguments
    TextMeasure,     // a number measured on text: a date argument is read as its text
    Text,            // text: date arguments are read as text in the session's date format
    Formatted,       // TO_CHAR: text; a date without a format is shown in the session's format
    Date,            // a date
    DateOrNumber,    // ROUND, TRUNC: a date for a date, otherwise a number (text converted)
    FirstArgument,   // NVL, GREATEST, MIN, ...: the first argument's type; the others convert
    SecondArgument,  // NVL2: the type of its second argument; the third converts to it
    FirstResult,     // DECODE: the type of its first result; the other results convert to it
};

enum class BuiltinKind {
    Scalar,     // one value per row
    Aggregate,  // a group function (GROUP BY checks apply); also a window function over a frame
};

using ScalarBody = void (*)(sqlite3_context*, int, sqlite3_value**);
using ResultBody = void (*)(sqlite3_context*);

// What SQLite calls. A scalar has `scalar`; an aggregate `step` and `final`, and as a window
// function also `value` and `inverse`. All empty: SQLite's own function (or none at all), which
// the dialect only types and checks.
struct BuiltinBody {
    ScalarBody scalar = nullptr;
    ScalarBody step = nullptr;
    ResultBody final = nullptr;
    ResultBody value = nullptr;
    ScalarBody inverse = nullptr;

    bool empty() const { return !scalar && !step; }
};

inline constexpr int kAnyCount = -1;

struct Builtin {
    std::string_view name;  // as the translated statement calls it, upper-case
    int leastArguments = 0;
    int mostArguments = kAnyCount;  // kAnyCount: no upper bound
    ResultType result = ResultType::Unknown;
    BuiltinKind kind = BuiltinKind::Scalar;
    // The same arguments give the same result within one statement (SQLite's meaning: the
    // session's settings do not change while a statement runs).
    bool deterministic = true;
    bool needsSession = false;  // the body reads the connection's session (sessionOf)
    BuiltinBody body;

    // Oracle's ORA-00909 outside the row's argument counts.
    bool takes(int count) const {
        return count >= leastArguments && (mostArguments == kAnyCount || count <= mostArguments);
    }
};

// Every built-in, in no particular order.
std::span<const Builtin> builtins();

// The built-in of that (upper-case) name; nullptr when the dialect knows none.
const Builtin* findBuiltin(std::string_view upperName);

}  // namespace kavro::engine::dialect
