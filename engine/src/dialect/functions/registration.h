// Oracle's built-in functions as SQLite functions on a connection, and Oracle's LIKE
// (case-sensitive).
#pragma once

#include <functional>
#include <string>

struct sqlite3;

namespace kavro::engine::dialect {

// The clock SYSDATE reads: the server's local date and time as "YYYY-MM-DD HH:MM:SS".
using SysdateClock = std::function<std::string()>;

// Registers on `db` every built-in of the table (dialect/values/builtins.h) that brings a body,
// each taking any number of arguments so that a wrong count reads as Oracle's ORA-00909 (and
// SQLite's own ROUND, SUBSTR, SUM, ... stay out of reach), and turns LIKE case-sensitive. The
// connection's session answers ORA_SYSDATE() from `clock` (the host's local time when it is empty)
// and ORA_USER() with `user`. ORA_CALL is the engine core's (it runs stored routines). Throws
// kavro::engine::Error when SQLite refuses.
void registerOracleFunctions(sqlite3* db, const std::string& user, SysdateClock clock);
void registerOracleFunctions(sqlite3* db, const std::string& user);

// The collation CHAR(n) columns are declared with (kBlankPaddedCollation): Oracle's blank-padded
// comparison, which their indexes keep too. registerOracleFunctions registers it; a database of
// the engine's own that holds such columns without the functions needs it alone.
void registerBlankPaddedCollation(sqlite3* db);

}  // namespace kavro::engine::dialect
