#include "datetime_functions.h"

#include <cstdint>
#include <string>

#include "dialect/values/ora_codes.h"
#include "kavro/civil_date.h"
#include "kavro/engine.h"
#include "session_values.h"

namespace kavro::engine::dialect::datetime_functions {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

void requireCalendarYear(int year) {
    if (year < 1 || year > 9999) {
        throw yearOutOfRange();
    }
}

}  // namespace

void extract(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto field = textOf(argv[0]);
    if (isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto t = dateOf(argv[1]);
    if (!t || !field) {
        throw ora::error(ora::Code::InvalidExtractField);
    }
    const std::string& f = *field;
    const int value = f == "YEAR"     ? t->year
                      : f == "MONTH"  ? t->month
                      : f == "DAY"    ? t->day
                      : f == "HOUR"   ? t->hour
                      : f == "MINUTE" ? t->minute
                                      : t->second;
    sqlite3_result_int(ctx, value);
}

void addIntervalMonths(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto date = sessionDateOf(argv[0], sessionOf(ctx));
    const auto months = wholeNumberOf(argv[1]);
    if (!date || !months) {
        sqlite3_result_null(ctx);
        return;
    }
    CivilTime t = *date;
    const long long index = static_cast<long long>(t.year) * 12 + (t.month - 1) + *months;
    if (index < 12 || index >= 10000 * 12) {
        throw yearOutOfRange();
    }
    t.year = static_cast<int>(index / 12);
    t.month = static_cast<int>(index % 12) + 1;
    if (t.day > civil::daysInMonth(t.year, t.month)) {
        throw ora::error(ora::Code::DateNotValidForMonth);
    }
    resultDate(ctx, t);
}

void addIntervalSeconds(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto date = sessionDateOf(argv[0], sessionOf(ctx));
    const auto seconds = wholeNumberOf(argv[1]);
    if (!date || !seconds) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::int64_t total =
        civil::dayNumber(date->year, date->month, date->day) * kSecondsPerDay + date->hour * 3600 +
        date->minute * 60 + date->second + *seconds;
    // Floor division: a time before the platform's day 0 still has a time of day from 0 up.
    std::int64_t day = total / kSecondsPerDay;
    std::int64_t rest = total % kSecondsPerDay;
    if (rest < 0) {
        rest += kSecondsPerDay;
        --day;
    }
    const civil::DateTime start = civil::dateOfDay(day);
    requireCalendarYear(start.year);
    CivilTime t = start;
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    resultDate(ctx, t);
}

void interval(sqlite3_context*, int, sqlite3_value**) {
    throw ora::detailed(ora::Code::UnimplementedFeature,
                        "INTERVAL values other than added to or subtracted from a date");
}

}  // namespace kavro::engine::dialect::datetime_functions
