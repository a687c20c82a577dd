// The columns of a table or view as SQLite declares them, for the translator's questions about
// names it cannot settle from the statement alone.
#pragma once

#include <sqlite3.h>

#include <optional>
#include <string_view>
#include <vector>

#include "dialect/translate/name_lookup.h"

namespace kavro::engine {

// nullopt when `schema`.`table` (or `table` in SQLite's search order when `schema` is empty) is
// no table or view a user may read. The caller holds an AccessGuard::Internal.
std::optional<std::vector<dialect::TableColumn>> tableColumns(sqlite3* db, std::string_view schema,
                                                              std::string_view table);

}  // namespace kavro::engine
