#include "date_arith.h"

#include <algorithm>
#include <string>

#include "decimal_arith.h"
#include "kavro/engine.h"
#include "ora_codes.h"

namespace kavro::engine::dialect {

namespace {

enum class DateUnit {
    Century,
    Year,
    Quarter,
    Month,
    YearWeek,   // WW: weeks counted from 1 January
    IsoWeek,    // IW: weeks starting on Monday
    MonthWeek,  // W: weeks counted from the 1st of the month
    Day,
    WeekStart,  // DAY, DY, D: weeks starting on Sunday (the AMERICAN territory's first day)
    Hour,
    Minute,
};

std::int64_t floorDivide(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

DateUnit unitOf(std::string_view format) {
    std::string f;
    for (char c : format) {
        if (c != ' ') {
            f += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        }
    }
    if (f.empty()) {
        return DateUnit::Day;
    }
    struct Entry {
        const char* names[7];
        DateUnit unit;
    };
    static const Entry kUnits[] = {
        {{"CC", "SCC"}, DateUnit::Century},
        {{"SYYYY", "YYYY", "YEAR", "SYEAR", "YYY", "YY", "Y"}, DateUnit::Year},
        {{"Q"}, DateUnit::Quarter},
        {{"MONTH", "MON", "MM", "RM"}, DateUnit::Month},
        {{"WW"}, DateUnit::YearWeek},
        {{"IW"}, DateUnit::IsoWeek},
        {{"W"}, DateUnit::MonthWeek},
        {{"DDD", "DD", "J"}, DateUnit::Day},
        {{"DAY", "DY", "D"}, DateUnit::WeekStart},
        {{"HH", "HH12", "HH24"}, DateUnit::Hour},
        {{"MI"}, DateUnit::Minute},
    };
    for (const Entry& e : kUnits) {
        for (const char* name : e.names) {
            if (name && f == name) {
                return e.unit;
            }
        }
    }
    if (f == "SS" || f == "SSSSS") {
        throw ora::error(ora::Code::BadPrecisionSpecifier);
    }
    if (f == "IYYY" || f == "IYY" || f == "IY" || f == "I") {
        throw ora::detailed(ora::Code::BadPrecisionSpecifier, "ISO years are not supported");
    }
    throw ora::error(ora::Code::DateFormatNotRecognized);
}

CivilTime dateOnly(int year, int month, int day) {
    if (year > 9999) {
        throw yearOutOfRange();
    }
    return CivilTime{year, month, day, 0, 0, 0};
}

CivilTime dayOf(std::int64_t dayNumber) {
    return dateOfSeconds(dayNumber * kSecondsPerDay);
}

std::int64_t dayNumberOf(const CivilTime& t) {
    return civil::dayNumber(t.year, t.month, t.day);
}

// The start of the week unit that holds `t`.
std::int64_t weekStart(const CivilTime& t, DateUnit unit) {
    const std::int64_t day = dayNumberOf(t);
    if (unit == DateUnit::YearWeek || unit == DateUnit::MonthWeek) {
        const std::int64_t first =
            civil::dayNumber(t.year, unit == DateUnit::YearWeek ? 1 : t.month, 1);
        return first + 7 * ((day - first) / 7);
    }
    const int weekday = civil::dayOfWeek(t.year, t.month, t.day);  // 0 is Sunday
    return day - (unit == DateUnit::IsoWeek ? (weekday + 6) % 7 : weekday);
}

CivilTime truncateTo(const CivilTime& t, DateUnit unit) {
    switch (unit) {
        case DateUnit::Century:
            return dateOnly((t.year - 1) / 100 * 100 + 1, 1, 1);
        case DateUnit::Year:
            return dateOnly(t.year, 1, 1);
        case DateUnit::Quarter:
            return dateOnly(t.year, (t.month - 1) / 3 * 3 + 1, 1);
        case DateUnit::Month:
            return dateOnly(t.year, t.month, 1);
        case DateUnit::YearWeek:
        case DateUnit::IsoWeek:
        case DateUnit::MonthWeek:
        case DateUnit::WeekStart:
            return dayOf(weekStart(t, unit));
        case DateUnit::Day:
            return dateOnly(t.year, t.month, t.day);
        case DateUnit::Hour:
            return CivilTime{t.year, t.month, t.day, t.hour, 0, 0};
        case DateUnit::Minute:
            return CivilTime{t.year, t.month, t.day, t.hour, t.minute, 0};
    }
    return t;
}

CivilTime nextMonth(int year, int month) {
    return month == 12 ? dateOnly(year + 1, 1, 1) : dateOnly(year, month + 1, 1);
}

// ROUND for a week unit: the nearer week start, half a week and later rounding up; a week cut
// short by the end of the year (WW) or month (W) ends at the next one's first day.
CivilTime roundWeek(const CivilTime& t, DateUnit unit) {
    const std::int64_t start = weekStart(t, unit);
    const std::int64_t elapsed = secondsOf(t) - start * kSecondsPerDay;
    if (2 * elapsed < 7 * kSecondsPerDay) {
        return dayOf(start);
    }
    std::int64_t next = start + 7;
    if (unit == DateUnit::YearWeek) {
        next = std::min(next, civil::dayNumber(t.year, 12, 31) + 1);
    } else if (unit == DateUnit::MonthWeek) {
        next = std::min(next, dayNumberOf(nextMonth(t.year, t.month)));
    }
    return dayOf(next);
}

}  // namespace

std::int64_t secondsOf(const CivilTime& t) {
    return dayNumberOf(t) * kSecondsPerDay + t.hour * 3600 + t.minute * 60 + t.second;
}

CivilTime dateOfSeconds(std::int64_t seconds) {
    static const std::int64_t kFirst = civil::dayNumber(1, 1, 1) * kSecondsPerDay;
    static const std::int64_t kEnd = (civil::dayNumber(9999, 12, 31) + 1) * kSecondsPerDay;
    if (seconds < kFirst || seconds >= kEnd) {
        throw yearOutOfRange();
    }
    const std::int64_t day = floorDivide(seconds, kSecondsPerDay);
    const std::int64_t rest = seconds - day * kSecondsPerDay;
    CivilTime t = civil::dateOfDay(day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

CivilTime addDays(const CivilTime& t, const Decimal& days) {
    // Beyond ten thousand years any count leaves the calendar; keep the product small.
    if (days.point > 8) {
        throw yearOutOfRange();
    }
    const Decimal seconds = roundDecimal(multiplyDecimal(days, decimalOf(kSecondsPerDay)), 0);
    return dateOfSeconds(secondsOf(t) + toInteger(seconds).value_or(0));
}

CivilTime truncateDate(const CivilTime& t, std::string_view format) {
    return truncateTo(t, unitOf(format));
}

CivilTime roundDate(const CivilTime& t, std::string_view format) {
    const DateUnit unit = unitOf(format);
    switch (unit) {
        case DateUnit::Century: {
            const int first = (t.year - 1) / 100 * 100 + 1;
            return dateOnly(t.year - first >= 50 ? first + 100 : first, 1, 1);
        }
        case DateUnit::Year:  // rounds up on 1 July
            return dateOnly(t.month >= 7 ? t.year + 1 : t.year, 1, 1);
        case DateUnit::Quarter: {  // rounds up on the 16th of the quarter's second month
            const int first = (t.month - 1) / 3 * 3 + 1;
            const bool up = t.month > first + 1 || (t.month == first + 1 && t.day >= 16);
            return up ? nextMonth(t.year, first + 2) : dateOnly(t.year, first, 1);
        }
        case DateUnit::Month:  // rounds up on the 16th
            return t.day >= 16 ? nextMonth(t.year, t.month) : dateOnly(t.year, t.month, 1);
        case DateUnit::YearWeek:
        case DateUnit::IsoWeek:
        case DateUnit::MonthWeek:
        case DateUnit::WeekStart:
            return roundWeek(t, unit);
        case DateUnit::Day:  // rounds up at noon
            return dateOfSeconds(secondsOf(truncateTo(t, unit)) +
                                 (t.hour >= 12 ? kSecondsPerDay : 0));
        case DateUnit::Hour:
            return dateOfSeconds(secondsOf(truncateTo(t, unit)) + (t.minute >= 30 ? 3600 : 0));
        case DateUnit::Minute:
            return dateOfSeconds(secondsOf(truncateTo(t, unit)) + (t.second >= 30 ? 60 : 0));
    }
    return t;
}

}  // namespace kavro::engine::dialect
