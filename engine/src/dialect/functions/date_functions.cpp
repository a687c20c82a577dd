#include "date_functions.h"

#include <cstdint>
#include <optional>

#include "dialect/values/ora_codes.h"
#include "dialect/values/text_case.h"
#include "function_guard.h"
#include "session_values.h"

namespace kavro::engine::dialect {

namespace {

// The dates among the arguments; nullopt when one of them is Null (the result is then Null).
std::optional<CivilTime> dateArgument(sqlite3_context* ctx, sqlite3_value* v) {
    return sessionDateOf(v, sessionOf(ctx));
}

bool isLastDay(const CivilTime& t) {
    return t.day == civil::daysInMonth(t.year, t.month);
}

std::int64_t secondsOfDay(const CivilTime& t) {
    return t.hour * 3600 + t.minute * 60 + t.second;
}

}  // namespace

// ADD_MONTHS(d, n): n whole months later (fractions dropped); the last day of a month, or a day
// the new month lacks, gives the new month's last day.
void addMonths(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const auto date = dateArgument(ctx, argv[0]);
    const auto months = wholeNumberOf(argv[1]);
    if (!date || !months) {
        sqlite3_result_null(ctx);
        return;
    }
    if (*months > 120000 || *months < -120000) {
        throw yearOutOfRange();
    }
    CivilTime t = *date;
    const long long index = static_cast<long long>(t.year) * 12 + (t.month - 1) + *months;
    t.year = static_cast<int>(index / 12);
    t.month = static_cast<int>(index % 12) + 1;
    if (t.year < 1 || t.year > 9999) {
        throw yearOutOfRange();
    }
    const int last = civil::daysInMonth(t.year, t.month);
    if (isLastDay(*date) || t.day > last) {
        t.day = last;
    }
    resultDate(ctx, t);
}

// LAST_DAY(d): the last day of d's month, at d's time.
void lastDay(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto date = dateArgument(ctx, argv[0]);
    if (!date) {
        sqlite3_result_null(ctx);
        return;
    }
    date->day = civil::daysInMonth(date->year, date->month);
    resultDate(ctx, *date);
}

// MONTHS_BETWEEN(d1, d2): whole months when both dates fall on the same day of the month or
// both on the last day of theirs; otherwise the difference of days and time over 31-day months.
void monthsBetween(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const auto a = dateArgument(ctx, argv[0]);
    const auto b = dateArgument(ctx, argv[1]);
    if (!a || !b) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::int64_t months =
        (static_cast<std::int64_t>(a->year) - b->year) * 12 + (a->month - b->month);
    if (a->day == b->day || (isLastDay(*a) && isLastDay(*b))) {
        sqlite3_result_int64(ctx, months);
        return;
    }
    const double days = (a->day - b->day) + (secondsOfDay(*a) - secondsOfDay(*b)) / 86400.0;
    sqlite3_result_double(ctx, static_cast<double>(months) + days / 31.0);
}

// NEXT_DAY(d, day): the first later date that falls on the named day of the week (a name or
// abbreviation in the session's date language), at d's time.
void nextDay(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const auto date = dateArgument(ctx, argv[0]);
    const auto name = textOf(argv[1]);
    if (!date || !name) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string wanted = upperText(*name);
    const DateNames& names = dateNames(sessionOf(ctx).settings.language);
    int weekday = -1;
    for (int i = 0; i < 7 && weekday < 0; ++i) {
        const std::string_view day = names.days[static_cast<std::size_t>(i)];
        if (wanted == day || wanted == firstCharacters(day, 3)) {
            weekday = i;
        }
    }
    if (weekday < 0) {
        throw ora::error(ora::Code::InvalidDayOfWeek);
    }
    const std::int64_t day = civil::dayNumber(date->year, date->month, date->day);
    const int current = civil::dayOfWeek(date->year, date->month, date->day);
    const int ahead = (weekday - current + 6) % 7 + 1;
    CivilTime t = civil::dateOfDay(day + ahead);
    t.hour = date->hour;
    t.minute = date->minute;
    t.second = date->second;
    resultDate(ctx, t);
}

}  // namespace kavro::engine::dialect
