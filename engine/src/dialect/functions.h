// Oracle's built-in functions as SQLite functions, and Oracle's LIKE (case-sensitive).
#pragma once

#include <functional>
#include <string>

struct sqlite3;

namespace kavro::engine::dialect {

// The clock SYSDATE reads: the server's local date and time as "YYYY-MM-DD HH:MM:SS".
using SysdateClock = std::function<std::string()>;

// Registers on `db`: NVL, DECODE (Null matches Null), TO_CHAR (number pictures and date formats),
// TO_DATE, ROUND (decimal, half away from zero; dates by a format), SUBSTR (Oracle's positions),
// UPPER / LOWER (all Unicode letters), ORA_SYSDATE() (`clock`, or the host's local time when it is
// empty), ORA_USER() (returns `user`), RAISE_APPLICATION_ERROR, the null-tolerant concatenation the
// translator emits for || (ORA_CONCAT), the arithmetic it emits for + - * / and unary minus
// (ORA_ADD, ORA_SUB, ORA_MUL, ORA_DIV, ORA_NEG: decimal numbers and DATE arithmetic), MOD, TRUNC
// (numbers and dates), SUM and AVG (decimal, also as window functions), the text functions of
// text_functions.h, LISTAGG's aggregate (listagg.h), the ROWNUM limit and single-row check
// (row_limits.h), the conversions of session_context.h, and turns LIKE
// case-sensitive. ORA_CALL is the engine
// core's (it runs stored routines). Throws kavro::engine::Error when SQLite refuses.
void registerOracleFunctions(sqlite3* db, const std::string& user, SysdateClock clock);
void registerOracleFunctions(sqlite3* db, const std::string& user);

}  // namespace kavro::engine::dialect
