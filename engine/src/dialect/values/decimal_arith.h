// Oracle's NUMBER arithmetic on decimal digits, and the exact scaled-integer form that lets the
// common cases skip the digit strings.
//
// What storage keeps: SQLite stores a NUMBER as an INTEGER (64 bits) or a REAL (a double), so a
// value handed from one operation to the next is read back as the shortest decimal of its double
// (up to 17 significant digits; see shortestDecimalOf). Each operation computes Oracle's decimal
// answer (38 significant digits) from those digits, then stores it as a whole INTEGER when it is
// one and fits, otherwise as the double nearest to it, which shows as its first 15 digits.
#pragma once

#include <cstdint>
#include <optional>

#include "decimal_number.h"

namespace kavro::engine::dialect {

// Oracle keeps 38 significant digits of a result.
inline constexpr int kNumberPrecision = 38;

// An exact decimal as units / 10^scale (scale 0 to 38). Every value SQLite stores as an INTEGER
// has one; a double has one when its shortest decimal has at most 15 digits and 15 decimals.
struct Scaled {
    __int128 units = 0;
    int scale = 0;
};

// The shortest decimal of a double as Scaled, found without formatting: nullopt when it needs
// more than 15 digits, or more than 15 decimals.
std::optional<Scaled> scaledOf(double value);
std::optional<Scaled> scaledOf(const Decimal& value);
Decimal decimalOf(const Scaled& value);

// How SQLite keeps a NUMBER: a whole number that fits 64 bits as an INTEGER, anything else as the
// double nearest to it.
struct StoredNumber {
    bool whole = false;
    std::int64_t integer = 0;
    double real = 0;
};
StoredNumber storedNumberOf(const Scaled& value);
StoredNumber storedNumberOf(const Decimal& value);  // rounded to 38 digits first

// Exact sums, products and MOD of scaled values; nullopt when the result would not fit 128 bits.
std::optional<Scaled> addScaled(const Scaled& a, const Scaled& b);
std::optional<Scaled> multiplyScaled(const Scaled& a, const Scaled& b);
std::optional<Scaled> modScaled(const Scaled& a, const Scaled& b);
// The stored quotient, when it can be proved from the scaled values: exact when it is whole,
// otherwise one correctly rounded division of two integers a double holds exactly. Throws
// ORA-01476 when `divisor` is zero.
std::optional<StoredNumber> divideScaled(const Scaled& dividend, const Scaled& divisor);
// Cuts to `places` (0 to 38) decimals toward zero.
Scaled truncateScaled(const Scaled& value, int places);
// Rounds to `places` (0 to 38) decimals, half away from zero.
Scaled roundScaled(const Scaled& value, int places);

// Decimal arithmetic, the result rounded to 38 significant digits (as Oracle's NUMBER keeps).
Decimal addDecimal(const Decimal& a, const Decimal& b);
Decimal subtractDecimal(const Decimal& a, const Decimal& b);
Decimal multiplyDecimal(const Decimal& a, const Decimal& b);
// Throws ORA-01476 when `divisor` is zero.
Decimal divideDecimal(const Decimal& dividend, const Decimal& divisor);
// Oracle's MOD: a - b * TRUNC(a / b), so the sign is a's; MOD(a, 0) is a.
Decimal modDecimal(const Decimal& a, const Decimal& b);
// Cuts to `places` decimals (negative: left of the point), toward zero.
Decimal truncateDecimal(const Decimal& value, int places);
Decimal negateDecimal(const Decimal& value);

}  // namespace kavro::engine::dialect
