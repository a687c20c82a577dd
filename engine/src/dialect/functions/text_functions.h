// Oracle's everyday text functions (and GREATEST / LEAST, NVL2, CHR), as SQLite function bodies
// that the table of built-ins registers. Characters are counted in UTF-8 characters, never bytes;
// an empty result is Null, as Oracle's empty text is.
#pragma once

#include <sqlite3.h>

namespace kavro::engine::dialect::text_functions {

using Args = sqlite3_value**;

void lpad(sqlite3_context* ctx, int argc, Args argv);       // LPAD(s, n [, pad])
void rpad(sqlite3_context* ctx, int argc, Args argv);       // RPAD(s, n [, pad])
void instr(sqlite3_context* ctx, int argc, Args argv);      // INSTR(s, sub [, pos [, nth]])
void replace(sqlite3_context* ctx, int argc, Args argv);    // REPLACE(s, what [, with])
void initcap(sqlite3_context* ctx, int argc, Args argv);    // INITCAP(s)
void greatest(sqlite3_context* ctx, int argc, Args argv);   // GREATEST(a, b, ...)
void least(sqlite3_context* ctx, int argc, Args argv);      // LEAST(a, b, ...)
void nvl2(sqlite3_context* ctx, int argc, Args argv);       // NVL2(a, if not Null, if Null)
void chr(sqlite3_context* ctx, int argc, Args argv);        // CHR(n)
void translate(sqlite3_context* ctx, int argc, Args argv);  // TRANSLATE(s, from, to)
void concat(sqlite3_context* ctx, int argc, Args argv);     // CONCAT(a, b)
// ORA_TRIM(mode, c, s): TRIM([LEADING | TRAILING | BOTH] [c] FROM s) as the parser passes it,
// mode 'LEADING', 'TRAILING' or 'BOTH'.
void trim(sqlite3_context* ctx, int argc, Args argv);
void ltrim(sqlite3_context* ctx, int argc, Args argv);  // LTRIM(s [, set])
void rtrim(sqlite3_context* ctx, int argc, Args argv);  // RTRIM(s [, set])
// ORA_LIKE_ESCAPE(escape, pattern): the escape of LIKE ... ESCAPE, checked as Oracle checks it
// (one character, ORA-01425; followed in the pattern by %, _ or itself, ORA-01424).
void likeEscape(sqlite3_context* ctx, int argc, Args argv);

}  // namespace kavro::engine::dialect::text_functions
