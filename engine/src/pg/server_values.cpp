/*
 * Converts between engine Values and the text form libpq exchanges with the server. Parameters
 * lays out one command's bind values as the parallel arrays libpq's parameterised calls take, with
 * numbers and dates sent typed, non-empty text untyped and blobs as binary bytea. fieldTypeOf
 * picks the engine field type for a result column's server type. columnValue then parses that
 * column's text into the chosen type, throwing an ORA error that names the column when the text
 * does not fit.
 */
#include "server_values.h"

#include <charconv>
#include <cmath>
#include <memory>

#include "dialect/values/ora_codes.h"

namespace kavro::engine::pg {

namespace {

// The server's type numbers (pg_type.oid), fixed for the built-in types.
enum : Oid {
    kBool = 16,
    kBytea = 17,
    kChar = 18,
    kName = 19,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kText = 25,
    kOid = 26,
    kFloat4 = 700,
    kFloat8 = 701,
    kBpchar = 1042,
    kVarchar = 1043,
    kDate = 1082,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kNumeric = 1700,
};

// PQfname gives null for a column number out of range; the error message then names the column
// "?".
std::string columnName(const PGresult* result, int column) {
    const char* name = PQfname(result, column);
    return name ? name : "?";
}

[[noreturn]] void invalidNumber(const PGresult* result, int column) {
    throw ora::detailed(ora::Code::InvalidNumber, "column \"" + columnName(result, column) + "\"");
}

// The whole text must be consumed: "1.5" parses, while "1.5x", an empty text or a value out of
// double's range raises ORA invalid number.
double asDouble(std::string_view text, const PGresult* result, int column) {
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) {
        invalidNumber(result, column);
    }
    return number;
}

// "42" becomes the integer 42; "42.5", or a whole number beyond int64's range, fails here and is
// read again as a double.
Value asInteger(std::string_view text, const PGresult* result, int column) {
    std::int64_t whole = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), whole);
    if (error == std::errc() && end == text.data() + text.size()) {
        return whole;
    }
    // A fraction is not cut off silently.
    return asDouble(text, result, column);
}

Value asDateTime(std::string_view text, const PGresult* result, int column) {
    // A zone (timestamp with time zone) or a fraction of a second is dropped: DATE keeps neither.
    if (text.size() > 19 && (text[19] == '+' || text[19] == '-')) {
        text = text.substr(0, 19);
    }
    DateTime dt;
    if (!parseDateTime(text, dt)) {
        throw ora::detailed(ora::Code::LiteralDoesNotMatchFormat,
                            "column \"" + columnName(result, column) + "\"");
    }
    return dt;
}

Bytes asBytes(const char* text) {
    std::size_t length = 0;
    // The unescaped buffer is allocated by libpq and released with PQfreemem; the unique_ptr frees
    // it even if building Bytes throws, and a null result is reported as out of memory.
    std::unique_ptr<unsigned char, decltype(&PQfreemem)> bytes(
        PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &length), &PQfreemem);
    if (!bytes) {
        throw ora::error(ora::Code::OutOfMemory);
    }
    return Bytes(bytes.get(), bytes.get() + length);
}

std::string numberText(double value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars without a format writes the shortest text that reads back to the same double, so
    // 0.1 is sent as "0.1".
    return error == std::errc() ? std::string(buffer, end) : std::string("NaN");
}

}  // namespace

Parameters::Parameters(const std::vector<Value>& values) {
    const std::size_t n = values.size();
    // Every slot starts as type 0 (the server infers it), a null pointer (SQL NULL), length 0 and
    // text format, so a value that reaches continue without filling its slot is sent as NULL.
    types_.resize(n, 0);
    texts_.resize(n);
    pointers_.resize(n, nullptr);
    lengths_.resize(n, 0);
    formats_.resize(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const Value& value = values[i];
        // Numbers go as numeric, Oracle's NUMBER; text untyped, so that the server takes it as
        // the type its place asks for (a number column compared with '42'), as Oracle converts.
        if (value.isInteger()) {
            types_[i] = kNumeric;
            texts_[i] = std::to_string(value.asInteger());
        } else if (value.isFloat()) {
            // NaN and the infinities are refused with ORA numeric overflow instead of being sent.
            if (!std::isfinite(value.asFloat())) {
                throw ora::error(ora::Code::NumericOverflow);
            }
            types_[i] = kNumeric;
            texts_[i] = numberText(value.asFloat());
        } else if (value.isDateTime()) {
            types_[i] = kTimestamp;
            texts_[i] = formatDateTime(value.asDateTime());
        } else if (value.isText() && !value.asText().empty()) {
            texts_[i] = value.asText();
        } else if (value.isBlob()) {
            // Blobs go in binary format (1) with an explicit length because the bytes may hold
            // zeros; they skip the shared length step below, and data() is used as the pointer.
            types_[i] = kBytea;
            formats_[i] = 1;
            const Bytes& bytes = value.asBlob();
            texts_[i].assign(bytes.begin(), bytes.end());
            lengths_[i] = static_cast<int>(bytes.size());
            pointers_[i] = texts_[i].data();
            continue;
        } else {
            continue;  // Null, and the empty text that is Null
        }
        lengths_[i] = static_cast<int>(texts_[i].size());
        // The pointers aim into texts_, which is never resized after this loop; copying is deleted
        // because a copy's arrays would still point into the original.
        pointers_[i] = texts_[i].c_str();
    }
}

std::optional<FieldType> fieldTypeOf(Oid type, bool tableColumn) {
    switch (type) {
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid:
        case kBool:
            // bool and oid count as whole-number types too; bool is read later as 1 or 0.
            return tableColumn ? FieldType::Integer : FieldType::Float;
        case kNumeric:
        case kFloat4:
        case kFloat8:
            return FieldType::Float;
        case kDate:
        case kTimestamp:
        case kTimestampTz:
            return FieldType::DateTime;
        case kText:
        case kVarchar:
        case kBpchar:
        case kChar:
        case kName:
            return FieldType::Text;
        case kBytea:
            return FieldType::Blob;
        default:
            return std::nullopt;
    }
}

Value columnValue(const PGresult* result, int row, int column, FieldType type) {
    if (PQgetisnull(result, row, column)) {
        // A NULL becomes the empty Value before any parsing.
        return {};
    }
    const char* raw = PQgetvalue(result, row, column);
    // The length comes from PQgetlength rather than from the terminating zero.
    const std::string_view text(raw, static_cast<std::size_t>(PQgetlength(result, row, column)));
    const Oid serverType = PQftype(result, column);
    switch (type) {
        case FieldType::Float:
            if (serverType == kBool) {
                // A bool arrives as "t" or "f"; anything but "t" counts as 0.
                return text == "t" ? 1.0 : 0.0;
            }
            return asDouble(text, result, column);
        case FieldType::Integer:
            if (serverType == kBool) {
                return std::int64_t{text == "t" ? 1 : 0};
            }
            return asInteger(text, result, column);
        case FieldType::DateTime:
            return asDateTime(text, result, column);
        case FieldType::Blob:
            // Only a bytea column's text is unescaped, from the zero-terminated raw value; for any
            // other server type the text's own bytes become the blob.
            return serverType == kBytea ? asBytes(raw) : Bytes(text.begin(), text.end());
        case FieldType::Text:
            break;
    }
    return std::string(text);
}

}  // namespace kavro::engine::pg
