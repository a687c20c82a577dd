// Oracle's aggregate KEEP (DENSE_RANK FIRST | LAST ORDER BY ...): the group function over the rows
// that sort first (or last) by the keys. A body for the table of built-ins.
#pragma once

#include <sqlite3.h>

namespace kavro::engine::dialect {

// ORA_KEEP(function, value, 'FIRST' | 'LAST', key1, order1, ...): function is MIN, MAX, SUM, AVG
// or COUNT; each order as the translator writes it ("ASC", "DESC NULLS LAST", ...).
void keepStep(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void keepFinal(sqlite3_context* ctx);

}  // namespace kavro::engine::dialect
