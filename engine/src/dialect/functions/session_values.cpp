#include "session_values.h"

#include <algorithm>

#include "dialect/values/ora_codes.h"
#include "kavro/engine.h"

namespace kavro::engine::dialect {

std::optional<std::string> sessionTextOf(sqlite3_value* v, char decimal) {
    auto text = textOf(v);
    if (text && decimal != '.' && sqlite3_value_type(v) == SQLITE_FLOAT) {
        std::replace(text->begin(), text->end(), '.', decimal);
    }
    return text;
}

std::optional<Decimal> sessionNumberOf(sqlite3_value* v, char decimal) {
    if (sqlite3_value_type(v) != SQLITE_TEXT || decimal == '.') {
        return numberOf(v);
    }
    std::string text = *textOf(v);
    // With another decimal character a '.' is no part of a number.
    if (text.find('.') != std::string::npos) {
        throw ora::error(ora::Code::InvalidNumber);
    }
    std::replace(text.begin(), text.end(), decimal, '.');
    auto number = parseDecimal(text);
    if (!number) {
        throw ora::error(ora::Code::InvalidNumber);
    }
    return number;
}

std::optional<CivilTime> sessionDateOf(sqlite3_value* v, const SessionContext& session) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return std::nullopt;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            throw inconsistentTypes("DATE", "NUMBER");
        case SQLITE_BLOB:
            throw inconsistentTypes("DATE", "BINARY");
        default:
            break;
    }
    if (auto stored = dateOf(v)) {
        return stored;
    }
    return parseDate(*textOf(v), session.settings.dateFormat, session.now(),
                     session.settings.language);
}

Error inconsistentTypes(const std::string& expected, const std::string& got) {
    return ora::detailed(ora::Code::InconsistentDatatypes, "expected " + expected + " got " + got);
}

}  // namespace kavro::engine::dialect
