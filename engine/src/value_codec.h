// Values between the engine's Value and SQLite: binding parameters the Oracle way, reading
// columns in the field type decided for them.
#pragma once

#include <sqlite3.h>

#include <optional>
#include <string_view>

#include "kavro/engine.h"

namespace kavro::engine {

// Binds `value` at `index`: an empty text is Null (Oracle's rule), a date-time its stored text.
void bindValue(sqlite3_stmt* stmt, int index, const Value& value);

// A SQLite value as stored: Integer, Float, Text, Blob or Null.
Value storedValue(sqlite3_value* value);

// The field type a declared column type gives (DATE, NUMBER(10,2), VARCHAR2(40), ...), if any.
std::optional<FieldType> declaredFieldType(const char* declaredType);

// The field type of a column known only by a value's storage class; numbers are Float.
std::optional<FieldType> storageFieldType(int storageClass);

// Reads a column of the current row in the column's field type; a value that cannot be one
// (text that is no date in a DateTime column) is an ORA error naming the column.
Value columnValue(sqlite3_stmt* stmt, int column, FieldType type);

}  // namespace kavro::engine
