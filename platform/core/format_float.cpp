#include "platform/core/format_float.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/number_text.h"

namespace kavro::platform {

namespace {

// One pattern of a ';'-separated list, read into its parts.
struct Section {
    QString prefix;
    QString suffix;
    int minInteger = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool thousands = false;
};

QStringList SplitSections(const QString& pattern) {
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : pattern) {
        if (!quote.isNull()) {
            current += c;
            if (c == quote) {
                quote = QChar();
            }
        } else if (c == u'"' || c == u'\'') {
            quote = c;
            current += c;
        } else if (c == u';') {
            sections << current;
            current.clear();
        } else {
            current += c;
        }
    }
    sections << current;
    return sections;
}

Section ParseSection(const QString& text) {
    Section section;
    bool inDigits = false;
    bool seenDigit = false;
    bool afterPoint = false;
    QString pendingLiteral;  // text after the last digit placeholder seen so far
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"' || c == u'\'') {
            const qsizetype end = text.indexOf(c, i + 1);
            const QString literal = text.mid(i + 1, (end < 0 ? text.size() : end) - i - 1);
            (seenDigit ? pendingLiteral : section.prefix) += literal;
            i = end < 0 ? text.size() : end;
            continue;
        }
        if (c == u'0' || c == u'#') {
            seenDigit = true;
            inDigits = true;
            pendingLiteral.clear();
            if (afterPoint) {
                ++section.maxDecimals;
                if (c == u'0') {
                    section.minDecimals = section.maxDecimals;
                }
            } else if (c == u'0') {
                ++section.minInteger;
            }
            continue;
        }
        if (c == u'.' && !afterPoint) {
            afterPoint = true;
            inDigits = true;
            continue;
        }
        if (c == u',' && !afterPoint) {
            section.thousands = true;
            continue;
        }
        if (inDigits && !seenDigit) {
            continue;
        }
        (seenDigit ? pendingLiteral : section.prefix) += c;
    }
    section.suffix = pendingLiteral;
    return section;
}

QString Group(const QString& digits, QChar separator) {
    QString grouped;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) {
            grouped += separator;
        }
        grouped += digits[i];
    }
    return grouped;
}

// The magnitude of `value` rounded half away from zero to `decimals`, as integer and fraction
// digits.
void Digits(double value, int decimals, QString& integer, QString& fraction) {
    const QString text = QString::number(std::fabs(value), 'f', decimals);
    const qsizetype point = text.indexOf(u'.');
    integer = point < 0 ? text : text.left(point);
    fraction = point < 0 ? QString() : text.mid(point + 1);
}

// The section printed with the magnitude's digits, as Digits gives them.
QString ApplySection(const Section& section, QString integer, QString fraction,
                     const FormatSettings& settings) {
    while (fraction.size() > section.minDecimals && fraction.endsWith(u'0')) {
        fraction.chop(1);
    }
    // '#' leaves out a zero integer part, '0' asks for at least that many digits.
    if (integer == u"0" && section.minInteger == 0) {
        integer.clear();
    }
    while (integer.size() < section.minInteger) {
        integer.prepend(u'0');
    }
    QString result = section.prefix;
    result += section.thousands ? Group(integer, settings.ThousandSeparator) : integer;
    if (!fraction.isEmpty()) {
        result += settings.DecimalSeparator;
        result += fraction;
    }
    result += section.suffix;
    return result;
}

bool AllZeros(const QString& integer, const QString& fraction) {
    const auto zero = [](QChar c) { return c == u'0'; };
    return std::all_of(integer.begin(), integer.end(), zero) &&
           std::all_of(fraction.begin(), fraction.end(), zero);
}

// A pattern read into its sections: the negative and zero ones only where the pattern has them.
struct Pattern {
    Section positive;
    std::optional<Section> negative;
    std::optional<Section> zero;
};

// Reports format every row's numbers by the same few patterns: each is read once per thread.
const Pattern& ParsedPattern(const QString& text) {
    thread_local QHash<QString, Pattern> patterns;
    if (const auto it = patterns.constFind(text); it != patterns.constEnd()) {
        return *it;
    }
    if (patterns.size() >= 256) {
        patterns.clear();
    }
    const QStringList sections = SplitSections(text);
    Pattern pattern;
    pattern.positive = ParseSection(sections[0]);
    if (sections.size() > 1 && !sections[1].isEmpty()) {
        pattern.negative = ParseSection(sections[1]);
    }
    if (sections.size() > 2 && !sections[2].isEmpty()) {
        pattern.zero = ParseSection(sections[2]);
    }
    return *patterns.insert(text, std::move(pattern));
}

}  // namespace

QString FormatFloat(const QString& pattern, double value, const FormatSettings& settings) {
    if (std::isnan(value) || std::isinf(value)) {
        return FloatToStr(value, settings);
    }
    const Pattern& sections = ParsedPattern(pattern);
    const bool negative = value < 0;
    const Section& chosen = negative && sections.negative ? *sections.negative : sections.positive;
    QString integer;
    QString fraction;
    Digits(value, chosen.maxDecimals, integer, fraction);
    if (AllZeros(integer, fraction)) {
        const Section& zero = sections.zero ? *sections.zero : sections.positive;
        Digits(0.0, zero.maxDecimals, integer, fraction);
        return ApplySection(zero, integer, fraction, settings);
    }
    QString text = ApplySection(chosen, std::move(integer), std::move(fraction), settings);
    if (negative && !sections.negative) {
        text.prepend(u'-');
    }
    return text;
}

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                    const FormatSettings& settings) {
    if (std::isnan(value) || std::isinf(value) || std::fabs(value) >= std::pow(10.0, precision)) {
        return FloatToStr(value, settings);
    }
    QString integer;
    QString fraction;
    Digits(value, digits, integer, fraction);
    QString text =
        format == TFloatFormat::ffNumber ? Group(integer, settings.ThousandSeparator) : integer;
    if (digits > 0) {
        text += settings.DecimalSeparator;
        text += fraction;
    }
    if (value < 0 && !AllZeros(integer, fraction)) {
        text.prepend(u'-');
    }
    return text;
}

}  // namespace kavro::platform
