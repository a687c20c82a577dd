#include "oracle_values.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "dialect/values/ora_codes.h"
#include "kavro/engine.h"

namespace kavro::engine::dialect {

namespace {

std::string_view rawText(sqlite3_value* v) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(v)))
                : std::string_view();
}

Error invalidNumber() {
    return ora::error(ora::Code::InvalidNumber);
}

}  // namespace

bool isNull(sqlite3_value* v) {
    return sqlite3_value_type(v) == SQLITE_NULL;
}

bool isNumeric(sqlite3_value* v) {
    const int type = sqlite3_value_type(v);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

std::optional<Decimal> numberOf(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return std::nullopt;
        case SQLITE_INTEGER:
            return decimalOf(static_cast<std::int64_t>(sqlite3_value_int64(v)));
        case SQLITE_FLOAT:
            return decimalOf(sqlite3_value_double(v));
        case SQLITE_TEXT: {
            auto number = parseDecimal(rawText(v));
            if (!number) {
                throw invalidNumber();
            }
            return number;
        }
        default:
            throw invalidNumber();
    }
}

std::optional<long long> wholeNumberOf(sqlite3_value* v) {
    constexpr long long kBeyondAnyUse = 1'000'000'000'000LL;
    // Places and positions are mostly written as numbers: no need for their digits.
    if (sqlite3_value_type(v) == SQLITE_INTEGER) {
        return std::clamp<long long>(sqlite3_value_int64(v), -kBeyondAnyUse, kBeyondAnyUse);
    }
    if (sqlite3_value_type(v) == SQLITE_FLOAT) {
        // A whole double is its digits; others (2.9999999999999996 reads as 3) take the digits.
        const double d = sqlite3_value_double(v);
        if (std::fabs(d) < static_cast<double>(kBeyondAnyUse) && d == std::trunc(d)) {
            return static_cast<long long>(d);
        }
    }
    const auto number = numberOf(v);
    if (!number) {
        return std::nullopt;
    }
    const Decimal whole = truncateDecimal(*number);
    if (const auto exact = toInteger(whole)) {
        return *exact;
    }
    return whole.negative ? -kBeyondAnyUse : kBeyondAnyUse;
}

std::optional<std::string> textOf(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return std::nullopt;
        case SQLITE_INTEGER:
            return std::to_string(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return oracleText(sqlite3_value_double(v));
        case SQLITE_BLOB: {  // RAW data reads as hexadecimal digits
            static constexpr char hex[] = "0123456789ABCDEF";
            const auto* bytes = static_cast<const unsigned char*>(sqlite3_value_blob(v));
            const int size = sqlite3_value_bytes(v);
            std::string out;
            out.reserve(2 * static_cast<std::size_t>(size));
            for (int i = 0; i < size; ++i) {
                out += hex[bytes[i] >> 4];
                out += hex[bytes[i] & 15];
            }
            return out;
        }
        default:
            return std::string(rawText(v));
    }
}

std::optional<CivilTime> dateOf(sqlite3_value* v) {
    if (sqlite3_value_type(v) != SQLITE_TEXT) {
        return std::nullopt;
    }
    return civil::parseStored(rawText(v));
}

std::vector<std::size_t> characterOffsets(std::string_view text) {
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            offsets.push_back(i);
        }
    }
    offsets.push_back(text.size());
    return offsets;
}

void requireTextFits(std::size_t bytes) {
    if (bytes > kMaxTextBytes) {
        throw ora::error(ora::Code::ConcatenationTooLong);
    }
}

void resultText(sqlite3_context* ctx, const std::string& text) {
    if (text.empty()) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_text(ctx, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void resultDate(sqlite3_context* ctx, const CivilTime& t) {
    if (!civil::isValid(t)) {
        throw yearOutOfRange();
    }
    resultText(ctx, civil::formatStored(t));
}

}  // namespace kavro::engine::dialect
