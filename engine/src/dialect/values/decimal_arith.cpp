#include "decimal_arith.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "kavro/engine.h"
#include "ora_codes.h"

namespace kavro::engine::dialect {

namespace {

constexpr int kMaxScale = 38;
// A double's reading has at most 15 digits; past 10^15 units the probe cannot prove them.
constexpr double kDoubleUnitsLimit = 1e15;
constexpr int kDoubleMaxScale = 15;
// A bound on the relative distance between value * 10^k as rounded and as exact, with room.
constexpr double kProductError = 0x1p-50;
// Operands further apart than this many digits cannot change each other's 38 digits.
constexpr int kNegligibleSpan = 80;

constexpr std::array<__int128, kMaxScale + 1> powersOfTen() {
    std::array<__int128, kMaxScale + 1> p{};
    p[0] = 1;
    for (int i = 1; i <= kMaxScale; ++i) {
        p[i] = p[i - 1] * 10;
    }
    return p;
}
constexpr auto kPow10 = powersOfTen();

constexpr double kPow10Double22[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Integers up to 2^53 are doubles exactly.
constexpr __int128 kExactDoubleLimit = static_cast<__int128>(1) << 53;
constexpr int kExactPowerLimit = 22;  // 10^22 is the largest power of ten a double holds

bool fitsInt64(__int128 v) {
    return v >= INT64_MIN && v <= INT64_MAX;
}

__int128 magnitude(__int128 v) {
    return v < 0 ? -v : v;
}

// Both values brought to the larger scale; false when that overflows.
bool aligned(const Scaled& a, const Scaled& b, __int128& left, __int128& right, int& scale) {
    if (a.scale == b.scale) {
        left = a.units;
        right = b.units;
        scale = a.scale;
        return true;
    }
    scale = a.scale > b.scale ? a.scale : b.scale;
    return !__builtin_mul_overflow(a.units, kPow10[static_cast<std::size_t>(scale - a.scale)],
                                   &left) &&
           !__builtin_mul_overflow(b.units, kPow10[static_cast<std::size_t>(scale - b.scale)],
                                   &right);
}

int lowExponent(const Decimal& d) {
    return d.point - static_cast<int>(d.digits.size());
}

Decimal roundToPrecision(Decimal d) {
    return d.isZero() ? d : roundDecimal(d, kNumberPrecision - d.point);
}

// ---- natural numbers as decimal digit strings, most significant first ------------------------

std::string stripped(std::string n) {
    const std::size_t first = n.find_first_not_of('0');
    return first == std::string::npos ? std::string() : n.substr(first);
}

int compareNatural(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

std::string addNatural(const std::string& a, const std::string& b) {
    std::string out;
    int carry = 0;
    for (std::size_t i = 0; i < a.size() || i < b.size() || carry; ++i) {
        int sum = carry;
        sum += i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
        sum += i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        out.insert(out.begin(), static_cast<char>('0' + sum % 10));
        carry = sum / 10;
    }
    return stripped(out);
}

// a - b for a >= b.
std::string subtractNatural(const std::string& a, const std::string& b) {
    std::string out = a;
    int borrow = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t at = out.size() - 1 - i;
        int digit = out[at] - '0' - borrow - (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
        borrow = digit < 0 ? 1 : 0;
        out[at] = static_cast<char>('0' + digit + (borrow ? 10 : 0));
    }
    return stripped(out);
}

std::string multiplyNatural(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) {
        return {};
    }
    std::vector<int> cells(a.size() + b.size(), 0);
    for (std::size_t i = a.size(); i-- > 0;) {
        for (std::size_t j = b.size(); j-- > 0;) {
            cells[i + j + 1] += (a[i] - '0') * (b[j] - '0');
        }
    }
    for (std::size_t k = cells.size(); k-- > 1;) {
        cells[k - 1] += cells[k] / 10;
        cells[k] %= 10;
    }
    std::string out;
    for (int c : cells) {
        out += static_cast<char>('0' + c);
    }
    return stripped(out);
}

struct QuotientRemainder {
    std::string quotient;
    std::string remainder;
};

// Long division of naturals; `divisor` is not zero.
QuotientRemainder divideNatural(const std::string& dividend, const std::string& divisor) {
    QuotientRemainder out;
    for (char digit : dividend) {
        out.remainder = stripped(out.remainder + digit);
        char count = '0';
        while (compareNatural(out.remainder, divisor) >= 0) {
            out.remainder = subtractNatural(out.remainder, divisor);
            ++count;
        }
        out.quotient += count;
    }
    out.quotient = stripped(out.quotient);
    return out;
}

// The digits of |d| as a natural number counted in units of 10^low (low <= lowExponent(d)).
std::string naturalOf(const Decimal& d, int low) {
    return d.digits + std::string(static_cast<std::size_t>(lowExponent(d) - low), '0');
}

Decimal decimalOfNatural(bool negative, std::string digits, int low) {
    Decimal d;
    d.negative = negative;
    d.point = static_cast<int>(digits.size()) + low;
    d.digits = std::move(digits);
    normalize(d);
    return d;
}

std::string naturalOf(unsigned __int128 n) {
    std::string out;
    while (n) {
        out.insert(out.begin(), static_cast<char>('0' + static_cast<int>(n % 10)));
        n /= 10;
    }
    return out;
}

}  // namespace

// ---- scaled integers ------------------------------------------------------------------------

std::optional<Scaled> scaledOf(double value) {
    if (value == 0) {
        return Scaled{};
    }
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    // The smallest scale k at which value * 10^k is a whole number m that reads back as value:
    // m / 10^k is then the one decimal of at most 15 digits the double holds (15-digit decimals
    // never share a double), so also its shortest decimal.
    for (int k = 0; k <= kDoubleMaxScale; ++k) {
        const double scaled = value * kPow10Double22[k];
        if (std::fabs(scaled) >= kDoubleUnitsLimit) {
            break;
        }
        // The product is within a few units in its last place of m (4.02 * 100 is
        // 401.99999999999994); only a product that close is worth the division that proves it.
        const auto units = static_cast<std::int64_t>(scaled + (scaled < 0 ? -0.5 : 0.5));
        const double whole = static_cast<double>(units);
        if (std::fabs(scaled - whole) <= std::fabs(scaled) * kProductError &&
            whole / kPow10Double22[k] == value) {
            return Scaled{units, k};
        }
    }
    return std::nullopt;
}

std::optional<Scaled> scaledOf(const Decimal& value) {
    if (value.isZero()) {
        return Scaled{};
    }
    const int low = lowExponent(value);
    const int width = static_cast<int>(value.digits.size()) + (low > 0 ? low : 0);
    if (width > kMaxScale || -low > kMaxScale) {
        return std::nullopt;
    }
    Scaled s;
    for (char c : value.digits) {
        s.units = s.units * 10 + (c - '0');
    }
    if (low > 0) {
        s.units *= kPow10[static_cast<std::size_t>(low)];
    } else {
        s.scale = -low;
    }
    if (value.negative) {
        s.units = -s.units;
    }
    return s;
}

Decimal decimalOf(const Scaled& value) {
    const bool negative = value.units < 0;
    const unsigned __int128 magnitude =
        negative ? static_cast<unsigned __int128>(0) - static_cast<unsigned __int128>(value.units)
                 : static_cast<unsigned __int128>(value.units);
    return decimalOfNatural(negative, naturalOf(magnitude), -value.scale);
}

std::optional<Scaled> addScaled(const Scaled& a, const Scaled& b) {
    __int128 left = 0;
    __int128 right = 0;
    int scale = 0;
    __int128 sum = 0;
    if (!aligned(a, b, left, right, scale) || __builtin_add_overflow(left, right, &sum)) {
        return std::nullopt;
    }
    return Scaled{sum, scale};
}

std::optional<Scaled> multiplyScaled(const Scaled& a, const Scaled& b) {
    if (a.scale + b.scale > kMaxScale) {
        return std::nullopt;
    }
    __int128 product = 0;
    if (fitsInt64(a.units) && fitsInt64(b.units)) {
        product = a.units * b.units;  // below 2^126
    } else if (__builtin_mul_overflow(a.units, b.units, &product)) {
        return std::nullopt;
    }
    return Scaled{product, a.scale + b.scale};
}

std::optional<Scaled> modScaled(const Scaled& a, const Scaled& b) {
    __int128 left = 0;
    __int128 right = 0;
    int scale = 0;
    if (!aligned(a, b, left, right, scale)) {
        return std::nullopt;
    }
    // C++'s % keeps the dividend's sign, as Oracle's MOD does.
    return right == 0 ? a : Scaled{left % right, scale};
}

std::optional<StoredNumber> divideScaled(const Scaled& dividend, const Scaled& divisor) {
    if (divisor.units == 0) {
        throw ora::error(ora::Code::DivisionByZero);
    }
    // a / 10^sa divided by b / 10^sb is (a * 10^sb) / (b * 10^sa).
    __int128 top = 0;
    __int128 bottom = 0;
    if (__builtin_mul_overflow(dividend.units, kPow10[static_cast<std::size_t>(divisor.scale)],
                               &top) ||
        __builtin_mul_overflow(divisor.units, kPow10[static_cast<std::size_t>(dividend.scale)],
                               &bottom)) {
        return std::nullopt;
    }
    if (magnitude(top) <= kExactDoubleLimit && magnitude(bottom) <= kExactDoubleLimit) {
        StoredNumber out;
        out.real = static_cast<double>(top) / static_cast<double>(bottom);
        return out;
    }
    if (top % bottom == 0) {
        return storedNumberOf(Scaled{top / bottom, 0});
    }
    return std::nullopt;
}

Scaled truncateScaled(const Scaled& value, int places) {
    if (value.scale <= places) {
        return value;
    }
    // Integer division cuts toward zero.
    return Scaled{value.units / kPow10[static_cast<std::size_t>(value.scale - places)], places};
}

Scaled roundScaled(const Scaled& value, int places) {
    if (value.scale <= places) {
        return value;
    }
    const __int128 power = kPow10[static_cast<std::size_t>(value.scale - places)];
    __int128 kept = value.units / power;
    const __int128 rest = value.units % power;  // the sign of units
    if (2 * magnitude(rest) >= power) {
        kept += value.units < 0 ? -1 : 1;
    }
    return Scaled{kept, places};
}

StoredNumber storedNumberOf(const Scaled& value) {
    StoredNumber out;
    if (value.scale == 0 && fitsInt64(value.units)) {
        out.whole = true;
        out.integer = static_cast<std::int64_t>(value.units);
        return out;
    }
    if (magnitude(value.units) <= kExactDoubleLimit && value.scale <= kExactPowerLimit) {
        // One correctly rounded division of two exact doubles: the double nearest the decimal
        // (and the whole number itself when it is one).
        out.real = static_cast<double>(value.units) / kPow10Double22[value.scale];
        return out;
    }
    return storedNumberOf(decimalOf(value));
}

StoredNumber storedNumberOf(const Decimal& value) {
    const Decimal kept = roundToPrecision(value);
    StoredNumber out;
    if (const auto whole = toInteger(kept)) {
        out.whole = true;
        out.integer = *whole;
    } else {
        out.real = toDouble(kept);
    }
    return out;
}

// ---- decimals -------------------------------------------------------------------------------

Decimal negateDecimal(const Decimal& value) {
    Decimal d = value;
    d.negative = !d.isZero() && !d.negative;
    return d;
}

Decimal addDecimal(const Decimal& a, const Decimal& b) {
    if (a.isZero() || b.isZero()) {
        return roundToPrecision(a.isZero() ? b : a);
    }
    if (a.point - b.point > kNegligibleSpan || b.point - a.point > kNegligibleSpan) {
        return roundToPrecision(a.point > b.point ? a : b);
    }
    const int low = std::min(lowExponent(a), lowExponent(b));
    const std::string left = naturalOf(a, low);
    const std::string right = naturalOf(b, low);
    if (a.negative == b.negative) {
        return roundToPrecision(decimalOfNatural(a.negative, addNatural(left, right), low));
    }
    const int order = compareNatural(left, right);
    if (order == 0) {
        return Decimal{};
    }
    // The sign is that of the larger magnitude.
    return order > 0
               ? roundToPrecision(decimalOfNatural(a.negative, subtractNatural(left, right), low))
               : roundToPrecision(decimalOfNatural(b.negative, subtractNatural(right, left), low));
}

Decimal subtractDecimal(const Decimal& a, const Decimal& b) {
    return addDecimal(a, negateDecimal(b));
}

Decimal multiplyDecimal(const Decimal& a, const Decimal& b) {
    if (a.isZero() || b.isZero()) {
        return Decimal{};
    }
    return roundToPrecision(decimalOfNatural(a.negative != b.negative,
                                             multiplyNatural(a.digits, b.digits),
                                             lowExponent(a) + lowExponent(b)));
}

Decimal divideDecimal(const Decimal& dividend, const Decimal& divisor) {
    if (divisor.isZero()) {
        throw ora::error(ora::Code::DivisionByZero);
    }
    if (dividend.isZero()) {
        return Decimal{};
    }
    // Enough digits past the 38 kept that cutting the rest and rounding half up is exact.
    const int lengthA = static_cast<int>(dividend.digits.size());
    const int lengthB = static_cast<int>(divisor.digits.size());
    const int extra = std::max(0, kNumberPrecision + 3 - (lengthA - lengthB));
    const QuotientRemainder qr = divideNatural(
        dividend.digits + std::string(static_cast<std::size_t>(extra), '0'), divisor.digits);
    return roundToPrecision(decimalOfNatural(dividend.negative != divisor.negative, qr.quotient,
                                             lowExponent(dividend) - lowExponent(divisor) - extra));
}

Decimal modDecimal(const Decimal& a, const Decimal& b) {
    if (b.isZero() || a.isZero()) {
        return a;
    }
    if (b.point > a.point) {
        return a;  // |a| < 10^a.point <= |b|
    }
    const int low = std::min(lowExponent(a), lowExponent(b));
    const QuotientRemainder qr = divideNatural(naturalOf(a, low), naturalOf(b, low));
    return roundToPrecision(decimalOfNatural(a.negative, qr.remainder, low));
}

Decimal truncateDecimal(const Decimal& value, int places) {
    const long keep = static_cast<long>(value.point) + places;
    if (value.isZero() || keep >= static_cast<long>(value.digits.size())) {
        return value;
    }
    if (keep <= 0) {
        return Decimal{};
    }
    Decimal d = value;
    d.digits.resize(static_cast<std::size_t>(keep));
    normalize(d);
    return d;
}

}  // namespace kavro::engine::dialect
