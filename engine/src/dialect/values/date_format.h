// Oracle's date format models for TO_CHAR(date, format) and TO_DATE(text, format), with month
// and day names in the session's date language.
#pragma once

#include <string>
#include <string_view>

#include "date_names.h"
#include "kavro/civil_date.h"
#include "kavro/engine.h"

namespace kavro::engine::dialect {

// ORA-01841: a date outside the years Oracle's DATE holds.
Error yearOutOfRange();

using CivilTime = civil::DateTime;

// Throws ORA-01821 for an element it does not know.
std::string formatDate(const CivilTime& t, std::string_view format,
                       DateLanguage language = DateLanguage::English);

// Elements missing from the format default as Oracle's do: this year and month (from `now`), day
// 1, midnight. Throws Oracle's errors for text that does not fit (ORA-01830, ORA-01840,
// ORA-01843, ORA-01847, ORA-01850, ...).
CivilTime parseDate(std::string_view text, std::string_view format, const CivilTime& now,
                    DateLanguage language = DateLanguage::English);

}  // namespace kavro::engine::dialect
