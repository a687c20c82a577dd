// Calendar dates and times of day: the one place that knows the calendar (std::chrono's), the
// platform's day count (days since 30 December 1899) and the stored text of a date
// ("YYYY-MM-DD HH:MM:SS"). Header-only, so the engine, its dialect, the demo builder and the
// platform's date-time conversions all share it without linking anything.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace kavro::civil {

// A date of the proleptic Gregorian calendar and a time of day to the second.
struct DateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const DateTime&) const = default;
};

constexpr std::chrono::year_month_day calendarDate(int year, int month, int day) {
    return {std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
            std::chrono::day{static_cast<unsigned>(day)}};
}

inline constexpr std::chrono::sys_days kEpoch{calendarDate(1899, 12, 30)};

constexpr bool isLeapYear(int year) {
    return std::chrono::year{year}.is_leap();
}

constexpr int daysInMonth(int year, int month) {
    using namespace std::chrono;
    return static_cast<int>(static_cast<unsigned>(
        (std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} / last).day()));
}

// Years 1 to 9999, as Oracle's dates have them.
constexpr bool isValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           calendarDate(year, month, day).ok();
}

constexpr bool isValid(const DateTime& t) {
    return isValidDate(t.year, t.month, t.day) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
           t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

// The platform's day number of a date: days since 30 December 1899 (negative before it).
constexpr std::int64_t dayNumber(int year, int month, int day) {
    return (std::chrono::sys_days{calendarDate(year, month, day)} - kEpoch).count();
}

// The date of a day number (the time of day left at midnight).
constexpr DateTime dateOfDay(std::int64_t day) {
    const std::chrono::year_month_day d{kEpoch + std::chrono::days{day}};
    return {static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
            static_cast<int>(static_cast<unsigned>(d.day()))};
}

// 0 = Sunday ... 6 = Saturday.
constexpr int dayOfWeek(int year, int month, int day) {
    return static_cast<int>(
        std::chrono::weekday{std::chrono::sys_days{calendarDate(year, month, day)}}.c_encoding());
}

// 1 for 1 January.
constexpr int dayOfYear(int year, int month, int day) {
    return static_cast<int>(dayNumber(year, month, day) - dayNumber(year, 1, 1)) + 1;
}

// The stored text of a date: "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS", also with 'T' for the blank
// and a fraction of a second (dropped), as SQLite's own date functions write them. nullopt for
// anything else, impossible dates included.
inline std::optional<DateTime> parseStored(std::string_view s) {
    const auto digits = [&](std::size_t from, std::size_t count, int& out) {
        out = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (i >= s.size() || s[i] < '0' || s[i] > '9') {
                return false;
            }
            out = out * 10 + (s[i] - '0');
        }
        return true;
    };
    DateTime t;
    if (s.size() < 10 || s[4] != '-' || s[7] != '-' || !digits(0, 4, t.year) ||
        !digits(5, 2, t.month) || !digits(8, 2, t.day)) {
        return std::nullopt;
    }
    if (s.size() > 10) {
        if (s.size() < 19 || (s[10] != ' ' && s[10] != 'T') || s[13] != ':' || s[16] != ':' ||
            !digits(11, 2, t.hour) || !digits(14, 2, t.minute) || !digits(17, 2, t.second)) {
            return std::nullopt;
        }
        if (s.size() > 19) {
            if (s[19] != '.' || s.size() == 20) {
                return std::nullopt;
            }
            for (std::size_t i = 20; i < s.size(); ++i) {
                if (s[i] < '0' || s[i] > '9') {
                    return std::nullopt;
                }
            }
        }
    }
    if (!isValid(t)) {
        return std::nullopt;
    }
    return t;
}

// "YYYY-MM-DD HH:MM:SS".
inline std::string formatStored(const DateTime& t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return buffer;
}

// The system's local date and time, to the second (a leap second reads as :59).
inline DateTime localNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
}

}  // namespace kavro::civil
