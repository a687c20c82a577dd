#include "decimal_number.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace kavro::engine::dialect {

namespace {

constexpr int kDoubleDigits = 15;  // decimal digits a double always holds exactly
constexpr std::size_t kMaxTextLength = 40;

// Digits and exponent of "d.ddde+XX" (to_chars' scientific form).
Decimal fromScientific(std::string_view text, bool negative) {
    Decimal d;
    d.negative = negative;
    const std::size_t e = text.find('e');
    for (char c : text.substr(0, e)) {
        if (c >= '0' && c <= '9') {
            d.digits += c;
        }
    }
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    exponent);
    d.point = exponent + 1;
    normalize(d);
    return d;
}

}  // namespace

void normalize(Decimal& d) {
    std::size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0') {
        ++lead;
    }
    d.digits.erase(0, lead);
    d.point -= static_cast<int>(lead);
    while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
    }
    if (d.digits.empty()) {
        d = Decimal{};
    }
}

Decimal decimalOf(std::int64_t value) {
    Decimal d;
    d.negative = value < 0;
    // The magnitude as unsigned, so the most negative value has one too.
    std::uint64_t magnitude =
        d.negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    d.digits = std::to_string(magnitude);
    d.point = static_cast<int>(d.digits.size());
    normalize(d);
    return d;
}

Decimal shortestDecimalOf(double value) {
    if (value == 0 || !std::isfinite(value)) {
        return Decimal{};
    }
    const bool negative = value < 0;
    const double magnitude = std::fabs(value);
    if (magnitude < 9007199254740992.0 && magnitude == std::floor(magnitude)) {
        Decimal d = decimalOf(static_cast<std::int64_t>(magnitude));
        d.negative = negative;
        return d;
    }
    char buffer[64];
    auto shortest =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    return fromScientific(std::string_view(buffer, shortest.ptr - buffer), negative);
}

Decimal decimalOf(double value) {
    Decimal d = shortestDecimalOf(value);
    if (d.digits.size() > kDoubleDigits) {
        const bool negative = value < 0;
        const double magnitude = std::fabs(value);
        char buffer[64];
        auto cut = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                 std::chars_format::scientific, kDoubleDigits - 1);
        d = fromScientific(std::string_view(buffer, cut.ptr - buffer), negative);
    }
    return d;
}

std::optional<Decimal> parseDecimal(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    Decimal d;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        d.negative = text[i] == '-';
        ++i;
    }
    bool anyDigit = false;
    bool seenPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            d.digits += c;
            anyDigit = true;
            if (!seenPoint) {
                ++d.point;
            }
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    if (i < text.size()) {
        if (text[i] != 'e' && text[i] != 'E') {
            return std::nullopt;
        }
        ++i;
        const bool minus = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        int exponent = 0;
        const auto [end, ec] =
            std::from_chars(text.data() + i, text.data() + text.size(), exponent);
        if (ec != std::errc() || end != text.data() + text.size() || i == text.size() ||
            exponent > 1000) {
            return std::nullopt;
        }
        d.point += minus ? -exponent : exponent;
    }
    normalize(d);
    return d;
}

Decimal roundDecimal(const Decimal& value, int places) {
    if (value.isZero()) {
        return value;
    }
    const long keep = static_cast<long>(value.point) + places;
    if (keep < 0) {
        return Decimal{};
    }
    if (keep >= static_cast<long>(value.digits.size())) {
        return value;
    }
    Decimal d = value;
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        std::size_t i = d.digits.size();
        while (i > 0 && d.digits[i - 1] == '9') {
            d.digits[--i] = '0';
        }
        if (i == 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        } else {
            ++d.digits[i - 1];
        }
    }
    normalize(d);
    return d;
}

Decimal truncateDecimal(const Decimal& value) {
    if (value.point <= 0) {
        return Decimal{};
    }
    Decimal d = value;
    if (static_cast<std::size_t>(d.point) < d.digits.size()) {
        d.digits.resize(static_cast<std::size_t>(d.point));
    }
    normalize(d);
    return d;
}

int compareDecimal(const Decimal& a, const Decimal& b) {
    // Sign first (zero has none), then magnitude: the point, then the digits.
    const int signA = a.isZero() ? 0 : a.negative ? -1 : 1;
    const int signB = b.isZero() ? 0 : b.negative ? -1 : 1;
    if (signA != signB || signA == 0) {
        return signA - signB;
    }
    int magnitude = a.point != b.point ? (a.point < b.point ? -1 : 1) : a.digits.compare(b.digits);
    magnitude = magnitude < 0 ? -1 : magnitude > 0 ? 1 : 0;
    return signA * magnitude;
}

double toDouble(const Decimal& value) {
    if (value.isZero()) {
        return 0.0;
    }
    if (value.point > 400) {
        return value.negative ? -std::numeric_limits<double>::infinity()
                              : std::numeric_limits<double>::infinity();
    }
    if (value.point < -400) {
        return 0.0;
    }
    const std::string text = "0." + value.digits + "e" + std::to_string(value.point);
    double result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return value.negative ? -result : result;
}

std::optional<std::int64_t> toInteger(const Decimal& value) {
    if (value.isZero()) {
        return 0;
    }
    if (value.point < static_cast<int>(value.digits.size()) || value.point > 19) {
        return std::nullopt;
    }
    std::string text = value.digits + std::string(value.point - value.digits.size(), '0');
    if (value.negative) {
        text.insert(text.begin(), '-');
    }
    std::int64_t result = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return result;
}

std::string oracleText(const Decimal& value) {
    if (value.isZero()) {
        return "0";
    }
    const std::string& digits = value.digits;
    const int n = static_cast<int>(digits.size());
    std::string out;
    if (value.point <= 0) {
        out = "." + std::string(static_cast<std::size_t>(-value.point), '0') + digits;
    } else if (value.point >= n) {
        out = digits + std::string(static_cast<std::size_t>(value.point - n), '0');
    } else {
        out = digits.substr(0, value.point) + "." + digits.substr(value.point);
    }
    if (out.size() > kMaxTextLength) {  // Oracle switches to scientific notation
        const int exponent = value.point - 1;
        out = digits.substr(0, 1) + (n > 1 ? "." + digits.substr(1) : "") + "E" +
              (exponent < 0 ? "-" : "+") + std::to_string(std::abs(exponent));
    }
    return value.negative ? "-" + out : out;
}

std::string oracleText(double value) {
    if (std::isnan(value)) {
        return "Nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Inf" : "Inf";
    }
    return oracleText(decimalOf(value));
}

}  // namespace kavro::engine::dialect
