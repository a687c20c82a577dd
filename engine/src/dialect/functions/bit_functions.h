// BITAND and LENGTHB: Oracle's bitwise AND of two whole numbers and the length of a text in bytes.
#pragma once

#include <sqlite3.h>

namespace kavro::engine::dialect::bit_functions {

// BITAND(a, b): the bits both have, two's complement for negatives; decimals are dropped. Numbers
// beyond 64 bits are ORA-01426.
void bitAnd(sqlite3_context* ctx, int argc, sqlite3_value** argv);
// LENGTHB(s): bytes of the text in the database's character set (AL32UTF8).
void lengthInBytes(sqlite3_context* ctx, int argc, sqlite3_value** argv);

}  // namespace kavro::engine::dialect::bit_functions
