// Numbers as decimal digits, the way Oracle's NUMBER holds them: exact decimal rounding and
// Oracle's text form (0.5 is ".5", 1.0 is "1").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavro::engine::dialect {

struct Decimal {
    bool negative = false;
    std::string digits;  // no leading or trailing zeros; empty for zero
    int point = 0;       // the value is 0.<digits> times 10^point

    bool isZero() const { return digits.empty(); }
    bool operator==(const Decimal&) const = default;
};

// Drops leading and trailing zeros (moving the point to match); an empty result is zero.
void normalize(Decimal& d);

// A double's decimal value: its shortest round-trip digits, cut to the 15 significant digits a
// double holds (so 0.1 + 0.2 reads as 0.3, as Oracle's decimal arithmetic would give).
Decimal decimalOf(double value);
// The shortest decimal that reads back as the double (up to 17 digits), uncut: what arithmetic
// takes a stored double for, so 1/3 * 3 keeps the digits that make it show as 1.
Decimal shortestDecimalOf(double value);
Decimal decimalOf(std::int64_t value);

// Oracle's implicit conversion of text to a number: blanks around, an optional sign, digits with
// one optional '.', an optional exponent. nullopt when the text is not a number.
std::optional<Decimal> parseDecimal(std::string_view text);

// Rounds to `places` decimals (negative: left of the point), half away from zero.
Decimal roundDecimal(const Decimal& value, int places);
// Drops the decimals (toward zero).
Decimal truncateDecimal(const Decimal& value);

// Below zero, zero or above zero as a is less than, equal to or greater than b.
int compareDecimal(const Decimal& a, const Decimal& b);

double toDouble(const Decimal& value);
// nullopt when the value is not a whole number that fits.
std::optional<std::int64_t> toInteger(const Decimal& value);

// Oracle's TO_CHAR(n) without a format: "1", ".5", "-1.25", "1E+50" past 40 characters.
std::string oracleText(const Decimal& value);
std::string oracleText(double value);

}  // namespace kavro::engine::dialect
