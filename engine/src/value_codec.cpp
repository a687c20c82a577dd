#include "value_codec.h"

#include "dialect/values/ora_codes.h"
#include "kavro/sql_text.h"

#include <charconv>
#include <cmath>
#include <string>

namespace kavro::engine {

namespace {

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

std::string_view columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = sqlite3_column_text(stmt, column);
    return {reinterpret_cast<const char*>(text),
            static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))};
}

Bytes columnBytes(sqlite3_stmt* stmt, int column) {
    const auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, column));
    return Bytes(data, data + sqlite3_column_bytes(stmt, column));
}

std::string columnName(sqlite3_stmt* stmt, int column) {
    const char* name = sqlite3_column_name(stmt, column);
    return name ? name : "?";
}

// A whole text that is a number in SQLite's (C locale) form.
bool parseNumber(std::string_view text, double& out) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

[[noreturn]] void invalidNumber(sqlite3_stmt* stmt, int column) {
    throw ora::detailed(ora::Code::InvalidNumber, "column \"" + columnName(stmt, column) + "\"");
}

Value asFloat(sqlite3_stmt* stmt, int column, int storage) {
    if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
        return sqlite3_column_double(stmt, column);
    }
    double number = 0;
    if (storage == SQLITE_TEXT && parseNumber(columnText(stmt, column), number)) {
        return number;
    }
    invalidNumber(stmt, column);
}

Value asInteger(sqlite3_stmt* stmt, int column, int storage) {
    if (storage == SQLITE_INTEGER) {
        return static_cast<std::int64_t>(sqlite3_column_int64(stmt, column));
    }
    const Value number = asFloat(stmt, column, storage);
    const double d = number.asFloat();
    // A whole number stays an integer; a fraction is not cut off silently.
    if (std::trunc(d) == d && std::fabs(d) < 9.0e18) {
        return static_cast<std::int64_t>(d);
    }
    return number;
}

Value asDateTime(sqlite3_stmt* stmt, int column, int storage) {
    if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
        return DateTime{sqlite3_column_double(stmt, column)};
    }
    DateTime dt;
    if (storage == SQLITE_TEXT && parseDateTime(columnText(stmt, column), dt)) {
        return dt;
    }
    throw ora::detailed(ora::Code::LiteralDoesNotMatchFormat,
                        "column \"" + columnName(stmt, column) + "\"");
}

}  // namespace

void bindValue(sqlite3_stmt* stmt, int index, const Value& value) {
    if (value.isFloat()) {
        sqlite3_bind_double(stmt, index, value.asFloat());
    } else if (value.isInteger()) {
        sqlite3_bind_int64(stmt, index, value.asInteger());
    } else if (value.isText() && !value.asText().empty()) {
        sqlite3_bind_text64(stmt, index, value.asText().data(), value.asText().size(),
                            SQLITE_TRANSIENT, SQLITE_UTF8);
    } else if (value.isDateTime()) {
        const std::string text = formatDateTime(value.asDateTime());
        sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } else if (value.isBlob()) {
        sqlite3_bind_blob64(stmt, index, value.asBlob().data(), value.asBlob().size(),
                            SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_null(stmt, index);
    }
}

Value storedValue(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER:
            return static_cast<std::int64_t>(sqlite3_value_int64(value));
        case SQLITE_FLOAT:
            return sqlite3_value_double(value);
        case SQLITE_TEXT:
            return std::string(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                               static_cast<std::size_t>(sqlite3_value_bytes(value)));
        case SQLITE_BLOB: {
            const auto* data = static_cast<const unsigned char*>(sqlite3_value_blob(value));
            return Bytes(data, data + sqlite3_value_bytes(value));
        }
        default:
            return {};
    }
}

std::optional<FieldType> declaredFieldType(const char* declaredType) {
    if (!declaredType || !*declaredType) {
        return std::nullopt;
    }
    const std::string type = upperName(declaredType);
    if (contains(type, "DATE") || contains(type, "TIMESTAMP")) {
        return FieldType::DateTime;
    }
    if (contains(type, "CHAR") || contains(type, "CLOB") || contains(type, "TEXT")) {
        return FieldType::Text;
    }
    if (contains(type, "BLOB") || contains(type, "RAW")) {
        return FieldType::Blob;
    }
    if (type.rfind("INT", 0) == 0 || type.rfind("BIGINT", 0) == 0 ||
        type.rfind("SMALLINT", 0) == 0) {
        return FieldType::Integer;
    }
    if (contains(type, "NUMBER") || contains(type, "NUMERIC") || contains(type, "FLOAT") ||
        contains(type, "DECIMAL") || contains(type, "REAL") || contains(type, "DOUBLE")) {
        return FieldType::Float;
    }
    return std::nullopt;
}

std::optional<FieldType> storageFieldType(int storageClass) {
    switch (storageClass) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return FieldType::Float;
        case SQLITE_TEXT:
            return FieldType::Text;
        case SQLITE_BLOB:
            return FieldType::Blob;
        default:
            return std::nullopt;
    }
}

Value columnValue(sqlite3_stmt* stmt, int column, FieldType type) {
    const int storage = sqlite3_column_type(stmt, column);
    if (storage == SQLITE_NULL) {
        return {};
    }
    switch (type) {
        case FieldType::Float:
            return asFloat(stmt, column, storage);
        case FieldType::Integer:
            return asInteger(stmt, column, storage);
        case FieldType::DateTime:
            return asDateTime(stmt, column, storage);
        case FieldType::Blob:
            return columnBytes(stmt, column);
        case FieldType::Text:
            break;
    }
    return std::string(columnText(stmt, column));
}

}  // namespace kavro::engine
