// Oracle's INTERVAL literals and TIMESTAMP literals as values: the text of INTERVAL '1-2' YEAR TO
// MONTH or INTERVAL '1 12:30:00' DAY TO SECOND read into months or seconds, and the text of
// TIMESTAMP '2024-03-16 10:30:00' into a date and time.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "date_format.h"

namespace kavro::engine::dialect {

enum class IntervalUnit { Year, Month, Day, Hour, Minute, Second };

// The unit a keyword names (YEAR, MONTH, DAY, HOUR, MINUTE, SECOND); nullopt for another word.
std::optional<IntervalUnit> intervalUnitNamed(std::string_view upper);

// An interval is a number of months (YEAR / MONTH units) or of seconds (DAY to SECOND units).
struct Interval {
    bool months = false;
    std::int64_t amount = 0;  // months or whole seconds, signed
};

// Reads the text of INTERVAL 'text' leading [(precision)] [TO trailing]. ORA-01867 for text that
// does not fit the units, ORA-01873 for a leading field with more digits than `precision` (2 by
// default), ORA-01843 / ORA-01850 / ORA-01851 / ORA-01852 for a month, hour, minute or second
// out of its range, ORA-03001 for fractions of a second, ORA-00907 where the units cannot go
// together (MONTH TO DAY, DAY TO MONTH, ...).
Interval parseInterval(std::string_view text, IntervalUnit leading,
                       std::optional<IntervalUnit> trailing, int precision);

// Reads the text of TIMESTAMP 'YYYY-MM-DD HH24:MI:SS[.fraction]'. ORA-01861 for another shape,
// ORA-01843 / ORA-01847 / ORA-01850 / ORA-01851 / ORA-01852 for a field out of range, ORA-03001
// for a fraction of a second other than zeros or a time zone (the engine's dates keep whole
// seconds).
CivilTime parseTimestampLiteral(std::string_view text);

}  // namespace kavro::engine::dialect
