// How each built-in of the dialect's table (builtins.h) is written for PostgreSQL, in a table
// keyed by the same names. A built-in without a row here is refused on the server by name, never
// printed blindly.
#pragma once

#include <string_view>

namespace kavro::engine::dialect {

enum class PgForm {
    Same,        // PostgreSQL's function of the same name gives Oracle's answer
    SameOrNull,  // ... but gives '' where Oracle gives Null: NULLIF(f(...), '')
    Ours,        // our function in the support schema (pg_support), under the same name
    Orafce,      // the orafce extension's function in its schema "oracle"
    Printed,     // written by the printer itself (DECODE, NVL2, date arithmetic, ...)
};

struct PgBuiltin {
    std::string_view name;  // the built-in's name in builtins.h
    PgForm form;
    // What each parameter takes, one letter per argument (the last repeats): 't' text, 'n' a
    // number, 'd' a date, '?' whatever the value is. The server converts no number to text nor
    // text to a number in a call, so the printer does it as Oracle would ("" converts nothing).
    std::string_view parameters = {};
    // Ours, Orafce, Same: the function's name on the server when it differs from `name`.
    std::string_view serverName = {};
};

// The schema of our own functions on the server.
inline constexpr const char* kPgSupportSchema = "KAVRO_ORA";
// The channel a database announces each change of its tables, views and routines on (its event
// trigger has the same name); connections listen to it to forget the translations they keep.
inline constexpr const char* kPgSchemaChannel = "kavro_schema_changed";

// The row of that (upper-case) built-in; nullptr when the server has no form of it.
const PgBuiltin* findPgBuiltin(std::string_view upperName);

}  // namespace kavro::engine::dialect
