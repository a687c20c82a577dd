// SQLite's own description of a table's columns (PRAGMA table_info): names and declared types in
// order, as the translator needs them. It shows every table, the catalogue's included; what users
// may see is table_columns.h.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <sqlite3.h>

#include "dialect/translate/name_lookup.h"

namespace kavro::engine {

// `schema` empty: the table SQLite finds first under that name. nullopt when there is none.
std::optional<std::vector<dialect::TableColumn>> tableInfo(sqlite3* db, std::string_view schema,
                                                           std::string_view table);

}  // namespace kavro::engine
