#include "platform/core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "platform/core/convert_error.h"

namespace kavro::platform {

namespace {

constexpr int kSignificantDigits = 15;

// Decimal digits of |value| rounded to 15 significant digits, trailing zeros dropped, and the
// power of ten of the first digit.
struct Digits {
    std::string digits;
    int exponent = 0;
};

Digits SignificantDigits(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1, std::fabs(value));
    const std::string text(buffer);
    const std::size_t e = text.find('e');
    Digits result;
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.') {
            result.digits += text[i];
        }
    }
    while (result.digits.size() > 1 && result.digits.back() == '0') {
        result.digits.pop_back();
    }
    result.exponent = std::stoi(text.substr(e + 1));
    return result;
}

std::string FixedNotation(const Digits& d) {
    std::string out;
    if (d.exponent < 0) {
        out = "0." + std::string(std::size_t(-d.exponent - 1), '0') + d.digits;
        return out;
    }
    const std::size_t integerDigits = std::size_t(d.exponent) + 1;
    if (d.digits.size() <= integerDigits) {
        return d.digits + std::string(integerDigits - d.digits.size(), '0');
    }
    return d.digits.substr(0, integerDigits) + "." + d.digits.substr(integerDigits);
}

std::string ScientificNotation(const Digits& d) {
    std::string out = d.digits.substr(0, 1);
    if (d.digits.size() > 1) {
        out += "." + d.digits.substr(1);
    }
    return out + "E" + std::to_string(d.exponent);
}

// The text in the C form that from_chars reads, or empty when it is not a number.
std::string NormalizedFloatText(const QString& text, QChar decimalSeparator) {
    const QString trimmed = text.trimmed();
    std::string out;
    qsizetype i = 0;
    const qsizetype n = trimmed.size();
    auto isDigit = [&](qsizetype at) {
        return at < n && trimmed[at] >= QLatin1Char('0') && trimmed[at] <= QLatin1Char('9');
    };
    if (i < n && (trimmed[i] == QLatin1Char('+') || trimmed[i] == QLatin1Char('-'))) {
        if (trimmed[i] == QLatin1Char('-')) {
            out += '-';
        }
        ++i;
    }
    int mantissaDigits = 0;
    while (isDigit(i)) {
        out += char(trimmed[i++].unicode());
        ++mantissaDigits;
    }
    if (i < n && trimmed[i] == decimalSeparator) {
        out += '.';
        ++i;
        while (isDigit(i)) {
            out += char(trimmed[i++].unicode());
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) {
        return {};
    }
    if (i < n && (trimmed[i] == QLatin1Char('e') || trimmed[i] == QLatin1Char('E'))) {
        out += 'e';
        ++i;
        if (i < n && (trimmed[i] == QLatin1Char('+') || trimmed[i] == QLatin1Char('-'))) {
            out += char(trimmed[i++].unicode());
        }
        if (!isDigit(i)) {
            return {};
        }
        while (isDigit(i)) {
            out += char(trimmed[i++].unicode());
        }
    }
    return i == n ? out : std::string();
}

}  // namespace

QString FloatToStr(double value, const FormatSettings& settings) {
    if (std::isnan(value)) {
        return QStringLiteral("NAN");
    }
    if (std::isinf(value)) {
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    }
    if (value == 0) {
        return QStringLiteral("0");
    }
    const Digits digits = SignificantDigits(value);
    const bool fixed = digits.exponent >= -5 && digits.exponent < kSignificantDigits;
    std::string text = fixed ? FixedNotation(digits) : ScientificNotation(digits);
    if (value < 0) {
        text.insert(0, "-");
    }
    QString result = QString::fromLatin1(text);
    result.replace(QLatin1Char('.'), settings.DecimalSeparator);
    return result;
}

bool TryStrToFloat(const QString& text, double& value, const FormatSettings& settings) {
    const std::string normalized = NormalizedFloatText(text, settings.DecimalSeparator);
    if (normalized.empty()) {
        return false;
    }
    double parsed = 0;
    const auto [end, error] =
        std::from_chars(normalized.data(), normalized.data() + normalized.size(), parsed);
    if (error != std::errc() || end != normalized.data() + normalized.size()) {
        return false;
    }
    value = parsed;
    return true;
}

double StrToFloat(const QString& text, const FormatSettings& settings) {
    double value = 0;
    if (!TryStrToFloat(text, value, settings)) {
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    }
    return value;
}

double StrToFloatDef(const QString& text, double fallback, const FormatSettings& settings) {
    double value = 0;
    return TryStrToFloat(text, value, settings) ? value : fallback;
}

QString IntToStr(std::int64_t value) {
    return QString::number(value);
}

bool TryStrToInt64(const QString& text, std::int64_t& value) {
    const QString trimmed = text.trimmed();
    std::string digits;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed[i];
        const bool sign = i == 0 && (c == QLatin1Char('+') || c == QLatin1Char('-'));
        if (!sign && (c < QLatin1Char('0') || c > QLatin1Char('9'))) {
            return false;
        }
        if (c != QLatin1Char('+')) {
            digits += char(c.unicode());
        }
    }
    std::int64_t parsed = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        return false;
    }
    value = parsed;
    return true;
}

bool TryStrToInt(const QString& text, int& value) {
    std::int64_t wide = 0;
    if (!TryStrToInt64(text, wide) || wide < std::numeric_limits<int>::min() ||
        wide > std::numeric_limits<int>::max()) {
        return false;
    }
    value = int(wide);
    return true;
}

std::int64_t StrToInt64(const QString& text) {
    std::int64_t value = 0;
    if (!TryStrToInt64(text, value)) {
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
    return value;
}

int StrToInt(const QString& text) {
    int value = 0;
    if (!TryStrToInt(text, value)) {
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
    return value;
}

int StrToIntDef(const QString& text, int fallback) {
    int value = 0;
    return TryStrToInt(text, value) ? value : fallback;
}

}  // namespace kavro::platform
