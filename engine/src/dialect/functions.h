// Oracle's built-in functions as SQLite functions, and Oracle's LIKE (case-sensitive).
#pragma once

#include <string>

struct sqlite3;

namespace kavro::engine::dialect {

// Registers on `db`: NVL, DECODE (Null matches Null), TO_CHAR (number pictures and date formats),
// ROUND (decimal, half away from zero), SUBSTR (Oracle's positions), UPPER / LOWER (all Unicode
// letters), ORA_SYSDATE() (server's local time, "YYYY-MM-DD HH:MM:SS"), ORA_USER() (returns
// `user`), the null-tolerant concatenation the translator emits for ||, and turns LIKE
// case-sensitive. ORA_CALL is the engine core's (it runs stored routines).
void registerOracleFunctions(sqlite3* db, const std::string& user);

}  // namespace kavro::engine::dialect
