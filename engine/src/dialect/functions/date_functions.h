// Oracle's calendar functions on dates: ADD_MONTHS, LAST_DAY, MONTHS_BETWEEN, NEXT_DAY. Dates come
// in the stored form or as text in the session's date format; results are stored-form dates
// (MONTHS_BETWEEN: a number). Bodies for the table of built-ins.
#pragma once

#include <sqlite3.h>

namespace kavro::engine::dialect {

void addMonths(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void lastDay(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void monthsBetween(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void nextDay(sqlite3_context* ctx, int argc, sqlite3_value** argv);

}  // namespace kavro::engine::dialect
