// How big and how long one statement may get: SQLite's own limits on the values and statements it
// handles, and the time limit of one call from the setting KAVRO_STATEMENT_TIMEOUT.
#pragma once

#include <chrono>

struct sqlite3;

namespace kavro::engine {

// The largest text or binary value (and SQL text) a statement may make, in bytes. Oracle's texts
// stop at 4000 bytes on their own; this bounds what SQLite's functions (randomblob, zeroblob,
// printf, group_concat ...) may build, while a 10 MB literal still fits.
inline constexpr int kMaxValueBytes = 32 * 1024 * 1024;

// Sets SQLite's limits on `db`; every handle of a database gets them.
void limitStatements(sqlite3* db);

// The time limit of one call from KAVRO_STATEMENT_TIMEOUT: whole seconds, unset, empty or 0 for
// none. Throws ORA-02097 for any other value.
std::chrono::milliseconds statementTimeLimit();

}  // namespace kavro::engine
