// What the translator emits for Oracle's limits on rows: ROWNUM conditions, and the single row a
// scalar subquery may give.
#pragma once

#include <sqlite3.h>

namespace kavro::engine::dialect {

// Registers, returning SQLite's result code:
// - ORA_ROWNUM_LIMIT(op, value, op, value, ...): how many rows pass the top-level WHERE
//   conditions `ROWNUM op value` (op one of = <> < <= > >=), as SQLite's LIMIT takes it (-1 for no
//   limit). Oracle counts a row only once it passes, so a condition false for ROWNUM 1 passes
//   none.
// - ORA_SINGLE_ROW(value): an aggregate giving the one value it saw (Null for none) and failing
//   with ORA-01427 on a second.
int registerRowLimits(sqlite3* db);

}  // namespace kavro::engine::dialect
