// What the translator emits for OFFSET / FETCH: the counts as SQLite's LIMIT and OFFSET take them.
// Bodies for the table of built-ins.
#pragma once

#include <sqlite3.h>

namespace kavro::engine::dialect::fetch_limits {

// ORA_FETCH_OFFSET(n): the rows skipped; a negative or Null n skips none (a Null offset gives no
// rows through ORA_FETCH_LIMIT), a fraction is cut.
void offset(sqlite3_context* ctx, int argc, sqlite3_value** argv);
// ORA_FETCH_LIMIT(offset [, count]): the rows given; -1 (every row) without a count, 0 when the
// offset or the count is Null or the count negative, a fraction cut.
void limit(sqlite3_context* ctx, int argc, sqlite3_value** argv);
// ORA_FETCH_PERCENT(percent, rows): the rows `percent` of `rows` makes, rounded up; 0 for Null
// or a negative percent.
void percent(sqlite3_context* ctx, int argc, sqlite3_value** argv);

}  // namespace kavro::engine::dialect::fetch_limits
