// The platform's date-time (days since 30 December 1899, time of day as the fraction) and the
// text form DATE columns are stored in.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "kavro/engine.h"

namespace kavro::engine {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Days from 1970-01-01 to the civil date (proleptic Gregorian calendar).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

Civil civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

const std::int64_t kEpoch = daysFromCivil(1899, 12, 30);

bool isLeap(std::int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

unsigned daysInMonth(std::int64_t y, unsigned m) {
    static const unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// Reads exactly `width` digits at `pos`.
bool digits(std::string_view text, std::size_t pos, std::size_t width, unsigned& out) {
    if (pos + width > text.size()) {
        return false;
    }
    for (std::size_t i = pos; i < pos + width; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return std::from_chars(text.data() + pos, text.data() + pos + width, out).ec == std::errc{};
}

// The platform's value for a day number and a time of day: before the epoch the day counts
// backwards while the fraction still counts forwards (-1.25 is 29 Dec 1899, 06:00).
DateTime fromParts(std::int64_t day, std::int64_t secondOfDay) {
    const double fraction = static_cast<double>(secondOfDay) / kSecondsPerDay;
    const double days = static_cast<double>(day);
    return DateTime{day < 0 ? days - fraction : days + fraction};
}

}  // namespace

std::string formatDateTime(DateTime dt) {
    if (!std::isfinite(dt.days) || std::fabs(dt.days) > 3.0e6) {
        throw Error(1841, "(full) year must be between -4713 and +9999, and not be 0");
    }
    std::int64_t day = static_cast<std::int64_t>(std::trunc(dt.days));
    std::int64_t seconds = std::llround(std::fabs(dt.days - static_cast<double>(day)) *
                                        static_cast<double>(kSecondsPerDay));
    if (seconds == kSecondsPerDay) {  // rounding reached midnight of the next calendar day
        seconds = 0;
        day += 1;
    }
    const Civil c = civilFromDays(day + kEpoch);
    if (c.year < 1 || c.year > 9999) {
        throw Error(1841, "(full) year must be between -4713 and +9999, and not be 0");
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02u %02lld:%02lld:%02lld",
                  static_cast<long long>(c.year), c.month, c.day,
                  static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                  static_cast<long long>(seconds % 60));
    return buffer;
}

bool parseDateTime(std::string_view text, DateTime& out) {
    unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (text.size() != 10 && text.size() != 19) {
        return false;
    }
    if (!digits(text, 0, 4, year) || text[4] != '-' || !digits(text, 5, 2, month) ||
        text[7] != '-' || !digits(text, 8, 2, day)) {
        return false;
    }
    if (text.size() == 19 &&
        (text[10] != ' ' || !digits(text, 11, 2, hour) || text[13] != ':' ||
         !digits(text, 14, 2, minute) || text[16] != ':' || !digits(text, 17, 2, second))) {
        return false;
    }
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) ||
        hour > 23 || minute > 59 || second > 59) {
        return false;
    }
    out = fromParts(daysFromCivil(year, month, day) - kEpoch, hour * 3600 + minute * 60 + second);
    return true;
}

DateTime systemNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::int64_t day =
        daysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                      static_cast<unsigned>(local.tm_mday)) -
        kEpoch;
    return fromParts(day, local.tm_hour * 3600 + local.tm_min * 60 + std::min(local.tm_sec, 59));
}

namespace {
// The process's server clock; empty means the system clock. Read and set on the one thread that
// uses the engine, like every other engine object.
std::function<DateTime()>& serverClock() {
    static std::function<DateTime()> clock;
    return clock;
}
}  // namespace

void setServerClock(std::function<DateTime()> clock) { serverClock() = std::move(clock); }

DateTime serverNow() {
    const auto& clock = serverClock();
    if (!clock) {
        return systemNow();
    }
    // Whatever the clock says, SYSDATE has whole seconds.
    const double seconds = std::round(clock().days * 86400.0);
    return DateTime{seconds / 86400.0};
}

}  // namespace kavro::engine
