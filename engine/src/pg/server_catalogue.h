// What the translator asks of the server's catalogue: the columns of a table.
#pragma once

#include <string>
#include <string_view>

namespace kavro::engine::pg {

// One parameter, a relation's name as qualifiedName writes it; a row per column (name, type as
// the server writes it) in their order, none when there is no such table or view.
inline constexpr const char* kTableColumnsQuery =
    "SELECT a.attname, format_type(a.atttypid, a.atttypmod) FROM pg_catalog.pg_attribute a "
    "WHERE a.attrelid = to_regclass($1) AND a.attnum > 0 AND NOT a.attisdropped "
    "ORDER BY a.attnum";

// "SCHEMA"."TABLE" (or "TABLE" alone, found on the search path, which starts with the user's own
// schema as Oracle's unqualified names do) from upper-cased names.
std::string qualifiedName(std::string_view schema, std::string_view table);

}  // namespace kavro::engine::pg
