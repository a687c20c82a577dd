#include "bit_functions.h"

#include <cstdint>

#include "dialect/values/ora_codes.h"
#include "kavro/engine.h"
#include "oracle_values.h"

namespace kavro::engine::dialect::bit_functions {

namespace {

std::int64_t bitsOf(const Decimal& value) {
    const auto whole = toInteger(truncateDecimal(value));
    if (!whole) {
        throw ora::error(ora::Code::NumericOverflow);
    }
    return *whole;
}

}  // namespace

void bitAnd(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto a = numberOf(argv[0]);
    const auto b = numberOf(argv[1]);
    if (!a || !b) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int64(ctx, bitsOf(*a) & bitsOf(*b));
}

void lengthInBytes(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto text = textOf(argv[0]);
    if (!text) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(text->size()));
}

}  // namespace kavro::engine::dialect::bit_functions
