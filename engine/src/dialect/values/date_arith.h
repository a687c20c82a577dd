// Oracle's DATE arithmetic on the calendar: a number of days added to a date (fractions are
// hours, minutes, seconds), the days between two dates, and TRUNC / ROUND of a date to a unit
// named by a format model.
#pragma once

#include <cstdint>
#include <string_view>

#include "date_format.h"
#include "decimal_number.h"

namespace kavro::engine::dialect {

inline constexpr std::int64_t kSecondsPerDay = 86400;

// Seconds since 30 December 1899 (negative before it).
std::int64_t secondsOf(const CivilTime& t);
// The date of a count of secondsOf; throws ORA-01841 outside the years 1 to 9999.
CivilTime dateOfSeconds(std::int64_t seconds);

// `days` after `t` (before it when negative), to the nearest second as Oracle's DATE keeps.
CivilTime addDays(const CivilTime& t, const Decimal& days);

// TRUNC(date, format) and ROUND(date, format); an empty format is 'DD'. Throws ORA-01899 for a
// format that names no unit a date truncates to, ORA-01821 for one Oracle does not know.
CivilTime truncateDate(const CivilTime& t, std::string_view format);
CivilTime roundDate(const CivilTime& t, std::string_view format);

}  // namespace kavro::engine::dialect
