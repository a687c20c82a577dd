// Global temporary tables: the definition is kept in its schema file like any table's (as a
// virtual table of the engine's module), the rows belong to the connection that wrote them (see
// TemporaryRows).
#pragma once

#include <sqlite3.h>

namespace kavro::engine {

// Registers the module on `db`. Every connection of the engine has it, so a definition made by one
// works on all; SQLite tools without it open the file but cannot read those tables (they would
// find no rows there anyway).
void registerTemporaryTables(sqlite3* db);

}  // namespace kavro::engine
