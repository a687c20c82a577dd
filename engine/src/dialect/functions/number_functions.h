// Oracle's arithmetic as SQLite functions: the operators + - * / and unary minus (which the
// printer writes as ORA_ADD, ORA_SUB, ORA_MUL, ORA_DIV, ORA_NEG), MOD, TRUNC, and ROUND of a date.
// Numbers get Oracle's decimal results; a text operand in the stored date form is a DATE, so a
// date plus or minus days and the days between two dates work whatever the translator knew.
// Bodies throw kavro::engine::Error; registerOracleFunctions turns that into the statement's error.
#pragma once

#include <sqlite3.h>

#include "dialect/values/decimal_arith.h"

namespace kavro::engine::dialect {

void oraAdd(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void oraSubtract(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void oraMultiply(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void oraDivide(sqlite3_context* ctx, int argc, sqlite3_value** argv);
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
