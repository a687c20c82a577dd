// LISTAGG(value [, delimiter]) WITHIN GROUP (ORDER BY key ...) as a SQLite aggregate.
#pragma once

#include <sqlite3.h>

namespace kavro::engine::dialect {

// The translator writes LISTAGG as ORA_LISTAGG(value, delimiter, key1, order1, key2, order2, ...)
// where each order is 'ASC' or 'DESC', then ' NULLS FIRST' or ' NULLS LAST'. Null values are
// left out; the list is Null when nothing is left; past 4000 bytes it fails with ORA-01489.
void listaggStep(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void listaggFinal(sqlite3_context* ctx);

}  // namespace kavro::engine::dialect
