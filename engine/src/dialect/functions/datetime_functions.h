// The bodies of the datetime syntax as the parser writes it: EXTRACT, and date arithmetic with
// INTERVAL literals (an interval is a number of months or of seconds).
#pragma once

#include <sqlite3.h>

namespace kavro::engine::dialect::datetime_functions {

// ORA_EXTRACT(field, value): YEAR, MONTH, DAY, HOUR, MINUTE or SECOND of a date.
void extract(sqlite3_context* ctx, int argc, sqlite3_value** argv);
// ORA_ADD_INTERVAL_MONTHS(date, months): the same day that many months away; ORA-01839 when that
// month lacks the day (unlike ADD_MONTHS, which moves to the month's end).
void addIntervalMonths(sqlite3_context* ctx, int argc, sqlite3_value** argv);
// ORA_ADD_INTERVAL_SECONDS(date, seconds).
void addIntervalSeconds(sqlite3_context* ctx, int argc, sqlite3_value** argv);
// ORA_INTERVAL(amount, unit): an interval anywhere but date arithmetic, which the engine does not
// hold as a value: ORA-03001.
void interval(sqlite3_context* ctx, int argc, sqlite3_value** argv);

}  // namespace kavro::engine::dialect::datetime_functions
