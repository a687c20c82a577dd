// SUM and AVG with Oracle's decimal results, as plain aggregates (DISTINCT included: SQLite drops
// the repeated values before they arrive) and as window functions over any frame.
#pragma once

struct sqlite3;

namespace kavro::engine::dialect {

// Registers SUM and AVG on `db` in place of SQLite's own; returns SQLite's result code.
int registerDecimalAggregates(sqlite3* db);

}  // namespace kavro::engine::dialect
