// Oracle's regular-expression functions as SQLite function bodies: REGEXP_LIKE, REGEXP_REPLACE,
// REGEXP_SUBSTR, REGEXP_INSTR and REGEXP_COUNT, with Oracle's match parameters and arguments.
// Positions count characters; a Null source or pattern gives Null (REGEXP_REPLACE: the source).
#pragma once

#include <sqlite3.h>

namespace kavro::engine::dialect::regex_functions {

using Args = sqlite3_value**;

// REGEXP_LIKE(s, pattern [, match]): 1 or 0 (a condition in Oracle's grammar).
void like(sqlite3_context* ctx, int argc, Args argv);
// REGEXP_REPLACE(s, pattern [, with [, position [, occurrence [, match]]]]); occurrence 0 (the
// default) replaces every match; \1 to \9 in `with` stand for the groups.
void replace(sqlite3_context* ctx, int argc, Args argv);
// REGEXP_SUBSTR(s, pattern [, position [, occurrence [, match [, group]]]]).
void substr(sqlite3_context* ctx, int argc, Args argv);
// REGEXP_INSTR(s, pattern [, position [, occurrence [, return_option [, match [, group]]]]]).
void instr(sqlite3_context* ctx, int argc, Args argv);
// REGEXP_COUNT(s, pattern [, position [, match]]).
void count(sqlite3_context* ctx, int argc, Args argv);

}  // namespace kavro::engine::dialect::regex_functions
