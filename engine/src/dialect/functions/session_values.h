// SQLite values read as Oracle converts them implicitly in a session: text and numbers by the
// session's decimal character, text and dates by its date format and language.
#pragma once

#include <optional>
#include <string>

#include <sqlite3.h>

#include "kavro/engine.h"
#include "oracle_values.h"
#include "session_context.h"

namespace kavro::engine::dialect {

// Text of a value; numbers written with `decimal` as their decimal character.
std::optional<std::string> sessionTextOf(sqlite3_value* v, char decimal);

// The number a value holds or its text spells with `decimal` (ORA-01722 otherwise).
std::optional<Decimal> sessionNumberOf(sqlite3_value* v, char decimal);

// The date a value holds: a date in the stored form (a bound date-time, a date column), or text
// read by the session's date format (ORA-01843, ORA-01861, ... when it does not fit). A number is
// ORA-00932.
std::optional<CivilTime> sessionDateOf(sqlite3_value* v, const SessionContext& session);

// ORA-00932 for a value of the wrong kind.
Error inconsistentTypes(const std::string& expected, const std::string& got);

}  // namespace kavro::engine::dialect
