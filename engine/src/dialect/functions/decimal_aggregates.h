// SUM and AVG with Oracle's decimal results, in place of SQLite's own: as plain aggregates
// (DISTINCT included: SQLite drops the repeated values before they arrive) and as window functions
// over any frame. Bodies for the table of built-ins; SUM and AVG share the running total.
#pragma once

#include <sqlite3.h>

namespace kavro::engine::dialect::decimal_aggregates {

void step(sqlite3_context* ctx, int argc, sqlite3_value** argv);     // a value joins the total
void inverse(sqlite3_context* ctx, int argc, sqlite3_value** argv);  // a value leaves the frame
void sumValue(sqlite3_context* ctx);
void sumFinal(sqlite3_context* ctx);
void averageValue(sqlite3_context* ctx);
void averageFinal(sqlite3_context* ctx);

}  // namespace kavro::engine::dialect::decimal_aggregates
