// The columns of a table or view as the translator needs them (names and declared types, in
// order), read from SQLite's own description of the table.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <sqlite3.h>

#include "translator.h"

namespace kavro::engine::dialect {

// `schema` empty: the table SQLite finds first under that name. nullopt when there is none.
std::optional<std::vector<TableColumn>> tableColumns(sqlite3* db, std::string_view schema,
                                                     std::string_view table);

}  // namespace kavro::engine::dialect
