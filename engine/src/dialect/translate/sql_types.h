// Oracle's types as the translator sees them: the static type of an expression, and a column's
// declared type with its limits (NUMBER(p,s), VARCHAR2(n), CHAR(n), DATE).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kavro::engine::dialect {

enum class SqlType {
    Unknown,  // not known before the statement runs (binds, routines, untyped columns)
    Null,     // the Null literal: fits any type
    Number,
    Text,
    Date,
};

// Oracle's name of a type in its messages (ORA-00932): NUMBER, CHAR, DATE.
std::string_view typeName(SqlType type);

struct DeclaredType {
    SqlType type = SqlType::Unknown;  // Unknown: no checks (BLOB, RAW, no declared type)
    std::optional<int> precision;     // NUMBER(p[,s]); INTEGER is NUMBER(38)
    std::optional<int> scale;         // NUMBER(p) has scale 0, NUMBER none
    std::optional<int> length;        // VARCHAR2(n), CHAR(n): characters
    bool blankPadded = false;         // CHAR(n)
};

// The type a column was declared with ("NUMBER(15,2)", "VARCHAR2(40 CHAR)", "DATE", ...).
DeclaredType declaredType(std::string_view declaration);

}  // namespace kavro::engine::dialect
