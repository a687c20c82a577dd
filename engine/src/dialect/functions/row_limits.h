// What the translator emits for Oracle's limits on rows: ROWNUM conditions, and the single row a
// scalar subquery may give. Bodies for the table of built-ins.
#pragma once

#include <sqlite3.h>

namespace kavro::engine::dialect {

// ORA_ROWNUM_LIMIT(op, value, op, value, ...): how many rows pass the top-level WHERE conditions
// `ROWNUM op value` (op one of = <> < <= > >=), as SQLite's LIMIT takes it (-1 for no limit).
// Oracle counts a row only once it passes, so a condition false for ROWNUM 1 passes none.
void rownumLimit(sqlite3_context* ctx, int argc, sqlite3_value** argv);

// ORA_SINGLE_ROW(value): an aggregate giving the one value it saw (Null for none) and failing
// with ORA-01427 on a second.
void singleRowStep(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void singleRowFinal(sqlite3_context* ctx);

}  // namespace kavro::engine::dialect
