// Oracle's everyday functions that are no text, number or date arithmetic of their own: NVL,
// DECODE, the null-tolerant || (ORA_CONCAT), TO_CHAR, TO_DATE, ROUND, SUBSTR, UPPER, LOWER,
// SYSDATE (ORA_SYSDATE), USER (ORA_USER) and RAISE_APPLICATION_ERROR, as SQLite function bodies.
// The table of built-ins registers them and checks their argument counts.
#pragma once

#include <sqlite3.h>

namespace kavro::engine::dialect::core_functions {

using Args = sqlite3_value**;

void nvl(sqlite3_context* ctx, int argc, Args argv);  // NVL(a, b)
void decode(sqlite3_context* ctx, int argc,
            Args argv);  // DECODE(x, search, result, ... [, default])
void concat(sqlite3_context* ctx, int argc, Args argv);  // ORA_CONCAT(a, b, ...): a || b || ...
void length(sqlite3_context* ctx, int argc, Args argv);  // LENGTH(s), NUL characters counted
void toChar(sqlite3_context* ctx, int argc, Args argv);  // TO_CHAR(x [, format])
void toDate(sqlite3_context* ctx, int argc, Args argv);  // TO_DATE(text [, format])
void round(sqlite3_context* ctx, int argc,
           Args argv);  // ROUND(n [, places]), ROUND(date [, format])
void substr(sqlite3_context* ctx, int argc, Args argv);       // SUBSTR(s, position [, length])
void upper(sqlite3_context* ctx, int argc, Args argv);        // UPPER(s)
void lower(sqlite3_context* ctx, int argc, Args argv);        // LOWER(s)
void sysdate(sqlite3_context* ctx, int argc, Args argv);      // ORA_SYSDATE()
void currentUser(sqlite3_context* ctx, int argc, Args argv);  // ORA_USER()
// RAISE_APPLICATION_ERROR(code, text [, keep])
void raiseApplicationError(sqlite3_context* ctx, int argc, Args argv);

}  // namespace kavro::engine::dialect::core_functions
