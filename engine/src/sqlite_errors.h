// SQLite's failures as Oracle's: the codes and texts the library's error handling expects.
#pragma once

#include <sqlite3.h>

#include <string_view>

#include "kavro/engine.h"

namespace kavro::engine {

// Maps one SQLite failure (result code and message) to the ORA error Oracle would give.
Error mapSqliteError(int resultCode, std::string_view message);

// Throws the mapped error for the last failure on `db`.
[[noreturn]] void throwSqliteError(sqlite3* db, int resultCode);

}  // namespace kavro::engine
