// Names of the tables SQLite keeps for itself. They are not part of the database users see: the
// schema tables hold every definition (the catalogue's among them), the virtual ones show pages,
// files and settings.
#pragma once

#include <string_view>

namespace kavro::engine::dialect {

// sqlite_*, pragma_* and dbstat, in any case.
bool isSqliteTable(std::string_view name);

// The schema tables (sqlite_master, sqlite_schema and their temp twins), which SQLite's own
// definition statements read and write as part of the user's CREATE, DROP or ALTER.
bool isSqliteSchemaTable(std::string_view name);

}  // namespace kavro::engine::dialect
