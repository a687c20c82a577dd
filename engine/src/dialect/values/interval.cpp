#include "interval.h"

#include <string>
#include <vector>

#include "kavro/civil_date.h"
#include "kavro/engine.h"
#include "ora_codes.h"

namespace kavro::engine::dialect {

namespace {

Error invalidInterval() {
    return ora::error(ora::Code::InvalidInterval);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The text cut into runs of digits, and the separators between them.
struct Fields {
    std::vector<std::string_view> numbers;
    std::string separators;
};

Fields fieldsOf(std::string_view text) {
    Fields f;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
        }
        if (i == start) {
            throw invalidInterval();
        }
        f.numbers.push_back(text.substr(start, i - start));
        if (i < text.size()) {
            f.separators += text[i++];
            if (i == text.size()) {
                throw invalidInterval();  // a separator with nothing after it
            }
        }
    }
    return f;
}

std::int64_t numberOf(std::string_view digits) {
    if (digits.size() > 9) {
        throw ora::error(ora::Code::IntervalPrecisionTooSmall);
    }
    return std::stoll(std::string(digits));
}

void requireBelow(std::int64_t value, std::int64_t limit, ora::Code code) {
    if (value >= limit) {
        throw ora::error(code);
    }
}

std::int64_t secondsIn(IntervalUnit unit) {
    switch (unit) {
        case IntervalUnit::Day:
            return 86400;
        case IntervalUnit::Hour:
            return 3600;
        case IntervalUnit::Minute:
            return 60;
        case IntervalUnit::Second:
            return 1;
        case IntervalUnit::Year:
        case IntervalUnit::Month:
            break;
    }
    return 0;
}

// The separator Oracle writes before each field of a day-to-second interval after its first.
char separatorBefore(IntervalUnit unit) {
    return unit == IntervalUnit::Hour ? ' ' : ':';
}

}  // namespace

std::optional<IntervalUnit> intervalUnitNamed(std::string_view upper) {
    if (upper == "YEAR") {
        return IntervalUnit::Year;
    }
    if (upper == "MONTH") {
        return IntervalUnit::Month;
    }
    if (upper == "DAY") {
        return IntervalUnit::Day;
    }
    if (upper == "HOUR") {
        return IntervalUnit::Hour;
    }
    if (upper == "MINUTE") {
        return IntervalUnit::Minute;
    }
    if (upper == "SECOND") {
        return IntervalUnit::Second;
    }
    return std::nullopt;
}

Interval parseInterval(std::string_view text, IntervalUnit leading,
                       std::optional<IntervalUnit> trailing, int precision) {
    const IntervalUnit last = trailing.value_or(leading);
    const bool yearMonth = leading == IntervalUnit::Year || leading == IntervalUnit::Month;
    const bool lastYearMonth = last == IntervalUnit::Year || last == IntervalUnit::Month;
    if (yearMonth != lastYearMonth || static_cast<int>(last) < static_cast<int>(leading) ||
        (trailing && last == leading)) {
        throw ora::error(ora::Code::MissingRightParenthesis);  // Oracle's answer to such units
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.find('.') != std::string_view::npos) {
        throw ora::detailed(ora::Code::UnimplementedFeature, "fractions of a second in intervals");
    }
    const Fields f = fieldsOf(text);
    if (f.numbers.front().size() > static_cast<std::size_t>(precision)) {
        throw ora::error(ora::Code::IntervalPrecisionTooSmall);
    }
    Interval out;
    out.months = yearMonth;
    if (yearMonth) {
        if (leading == IntervalUnit::Month || !trailing) {
            if (f.numbers.size() != 1) {
                throw invalidInterval();
            }
            const std::int64_t n = numberOf(f.numbers[0]);
            out.amount = leading == IntervalUnit::Year ? 12 * n : n;
        } else {
            if (f.numbers.size() != 2 || f.separators != "-") {
                throw invalidInterval();
            }
            const std::int64_t months = numberOf(f.numbers[1]);
            requireBelow(months, 12, ora::Code::InvalidMonth);
            out.amount = 12 * numberOf(f.numbers[0]) + months;
        }
    } else {
        // One field per unit from the leading to the last one.
        const auto count =
            static_cast<std::size_t>(static_cast<int>(last) - static_cast<int>(leading) + 1);
        if (f.numbers.size() != count) {
            throw invalidInterval();
        }
        for (std::size_t k = 0; k < count; ++k) {
            const auto unit =
                static_cast<IntervalUnit>(static_cast<int>(leading) + static_cast<int>(k));
            if (k > 0 && f.separators[k - 1] != separatorBefore(unit)) {
                throw invalidInterval();
            }
            const std::int64_t n = numberOf(f.numbers[k]);
            if (k > 0) {
                requireBelow(n, unit == IntervalUnit::Hour ? 24 : 60,
                             unit == IntervalUnit::Hour     ? ora::Code::InvalidHour24
                             : unit == IntervalUnit::Minute ? ora::Code::InvalidMinutes
                                                            : ora::Code::InvalidSeconds);
            }
            out.amount += n * secondsIn(unit);
        }
    }
    if (negative) {
        out.amount = -out.amount;
    }
    return out;
}

CivilTime parseTimestampLiteral(std::string_view text) {
    // YYYY-MM-DD HH:MI:SS, then an optional fraction.
    const auto digitsAt = [&](std::size_t at, std::size_t n) {
        for (std::size_t i = at; i < at + n; ++i) {
            if (i >= text.size() || !isDigit(text[i])) {
                return false;
            }
        }
        return true;
    };
    const bool shaped = text.size() >= 19 && digitsAt(0, 4) && text[4] == '-' && digitsAt(5, 2) &&
                        text[7] == '-' && digitsAt(8, 2) && text[10] == ' ' && digitsAt(11, 2) &&
                        text[13] == ':' && digitsAt(14, 2) && text[16] == ':' && digitsAt(17, 2);
    if (!shaped) {
        throw ora::error(ora::Code::LiteralDoesNotMatchFormat);
    }
    std::string_view rest = text.substr(19);
    if (!rest.empty() && rest.front() == '.') {
        rest.remove_prefix(1);
        std::size_t zeros = 0;
        while (zeros < rest.size() && isDigit(rest[zeros])) {
            if (rest[zeros] != '0') {
                throw ora::detailed(ora::Code::UnimplementedFeature, "fractions of a second");
            }
            ++zeros;
        }
        rest.remove_prefix(zeros);
    }
    if (!rest.empty()) {
        throw ora::detailed(ora::Code::UnimplementedFeature, "TIMESTAMP WITH TIME ZONE");
    }
    const auto field = [&](std::size_t at, std::size_t n) {
        return std::stoi(std::string(text.substr(at, n)));
    };
    CivilTime t{field(0, 4), field(5, 2), field(8, 2), field(11, 2), field(14, 2), field(17, 2)};
    if (t.year < 1) {
        throw yearOutOfRange();
    }
    if (t.month < 1 || t.month > 12) {
        throw ora::error(ora::Code::InvalidMonth);
    }
    if (!civil::isValidDate(t.year, t.month, t.day)) {
        throw ora::error(ora::Code::InvalidDayOfMonth);
    }
    if (t.hour > 23) {
        throw ora::error(ora::Code::InvalidHour24);
    }
    if (t.minute > 59) {
        throw ora::error(ora::Code::InvalidMinutes);
    }
    if (t.second > 59) {
        throw ora::error(ora::Code::InvalidSeconds);
    }
    return t;
}

}  // namespace kavro::engine::dialect
