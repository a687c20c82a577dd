// Oracle's arithmetic as SQLite functions: the operators + - * / and unary minus (which the
// printer writes as ORA_ADD, ORA_SUB, ORA_MUL, ORA_DIV, ORA_NEG), MOD, TRUNC, and ROUND of a date.
// Numbers get Oracle's decimal results. Where the translator knows an operand is a DATE it
// writes the date's own operation (ORA_DATE_ADD, ORA_DATE_SUB, ORA_DAYS_BETWEEN); ORA_ADD and
// ORA_SUB meet a date only in an operand whose type is known at run time alone (a bind, a
// routine's result), where a value in the stored date form is the bound DATE.
// Bodies throw kavro::engine::Error; registerOracleFunctions turns that into the statement's error.
#pragma once

#include <sqlite3.h>

#include "dialect/values/decimal_arith.h"

namespace kavro::engine::dialect {

void oraAdd(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void oraSubtract(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void oraMultiply(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void oraDivide(sqlite3_context* ctx, int argc, sqlite3_value** argv);
// date + days, date - days (arguments: the date, the days) and date - date.
void oraDateAdd(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void oraDateSubtract(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void oraDaysBetween(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void oraNegate(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void oraMod(sqlite3_context* ctx, int argc, sqlite3_value** argv);
// TRUNC(n [, places]) and TRUNC(date [, format]).
void oraTrunc(sqlite3_context* ctx, int argc, sqlite3_value** argv);
// ROUND(date [, format]) when argv[0] holds a date; false (nothing set) otherwise.
bool roundDateArgument(sqlite3_context* ctx, int argc, sqlite3_value** argv);

// The exact decimal a numeric SQLite value holds, when the scaled form can prove it: every
// INTEGER, a REAL whose reading has at most 15 decimals. nullopt for anything else.
std::optional<Scaled> scaledValue(sqlite3_value* v);
// The decimal an operand holds: a double's shortest decimal, text converted (ORA-01722 when it is
// no number); a date is ORA-00932. `v` is not Null.
Decimal operandOf(sqlite3_value* v);
void resultStored(sqlite3_context* ctx, const StoredNumber& value);
void resultDecimal(sqlite3_context* ctx, const Decimal& value);

}  // namespace kavro::engine::dialect
