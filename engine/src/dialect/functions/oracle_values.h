// SQLite values read the way Oracle converts them: numbers from text, text from numbers
// (Oracle's form), dates from the stored "YYYY-MM-DD HH:MM:SS" text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sqlite3.h>

#include "dialect/values/date_format.h"
#include "dialect/values/decimal_number.h"

namespace kavro::engine::dialect {

bool isNull(sqlite3_value* v);
bool isNumeric(sqlite3_value* v);  // stored as INTEGER or REAL

// The number a value holds or its text spells; nullopt for Null. Throws ORA-01722 for text that
// is not a number and for binary data.
std::optional<Decimal> numberOf(sqlite3_value* v);
// A whole number (decimals dropped toward zero, as Oracle does for positions and places).
std::optional<long long> wholeNumberOf(sqlite3_value* v);

// Text as Oracle converts the value to text; nullopt for Null.
std::optional<std::string> textOf(sqlite3_value* v);

// The date a text value holds in the stored form; nullopt otherwise.
std::optional<CivilTime> dateOf(sqlite3_value* v);

// Byte offsets of each character of UTF-8 text, plus the end.
std::vector<std::size_t> characterOffsets(std::string_view text);

// VARCHAR2's limit in SQL, in bytes.
inline constexpr std::size_t kMaxTextBytes = 4000;
// ORA-01489 when a text result of `bytes` would pass VARCHAR2's limit; asked before the text is
// built, so that no statement builds a longer one.
void requireTextFits(std::size_t bytes);

// Sets a text result; Oracle's empty text is Null.
void resultText(sqlite3_context* ctx, const std::string& text);
// Sets a date result in the stored form; ORA-01841 for a date outside the calendar.
void resultDate(sqlite3_context* ctx, const CivilTime& t);

}  // namespace kavro::engine::dialect
