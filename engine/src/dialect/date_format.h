// Dates as the engine stores them ("YYYY-MM-DD HH:MM:SS") and Oracle's date format models for
// TO_CHAR(date, format) and TO_DATE(text, format), in English names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kavro::engine::dialect {

struct CivilTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" (or with 'T', or with a fraction of a second); nullopt
// for anything else, including impossible dates.
std::optional<CivilTime> parseStoredDate(std::string_view text);
std::string storedDate(const CivilTime& t);
// The server's local date and time, to the second.
CivilTime localNow();

// Throws ORA-01821 for an element it does not know.
std::string formatDate(const CivilTime& t, std::string_view format);

// Elements missing from the format default as Oracle's do: this year and month (from `now`), day
// 1, midnight. Throws Oracle's errors for text that does not fit (ORA-01830, ORA-01840,
// ORA-01843, ORA-01847, ORA-01850, ...).
CivilTime parseDate(std::string_view text, std::string_view format, const CivilTime& now);

}  // namespace kavro::engine::dialect
