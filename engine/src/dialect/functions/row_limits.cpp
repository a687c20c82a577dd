#include "row_limits.h"

#include <algorithm>
#include <limits>
#include <new>
#include <string>

#include "dialect/values/ora_codes.h"
#include "kavro/engine.h"
#include "oracle_values.h"

namespace kavro::engine::dialect {

namespace {

constexpr long long kNoLimit = -1;

// The rows that `ROWNUM op value` lets through: the first k, where k + 1 is the first count
// (1, 2, ...) the condition refuses.
long long rowsPassing(const std::string& op, const Decimal& value) {
    const Decimal one = decimalOf(std::int64_t{1});
    const int vsOne = compareDecimal(one, value);  // sign of 1 - value
    const bool whole = truncateDecimal(value) == value;
    // The largest whole number <= value (floor), for value >= 1.
    const auto floorOf = [&value]() {
        return toInteger(truncateDecimal(value)).value_or(std::numeric_limits<long long>::max());
    };
    if (op == "<=") {
        return vsOne > 0 ? 0 : floorOf();
    }
    if (op == "<") {
        return vsOne >= 0 ? 0 : (whole ? floorOf() - 1 : floorOf());
    }
    if (op == "=") {
        return vsOne == 0 ? 1 : 0;
    }
    if (op == ">") {
        return vsOne > 0 ? kNoLimit : 0;
    }
    if (op == ">=") {
        return vsOne >= 0 ? kNoLimit : 0;
    }
    if (op == "<>") {
        if (vsOne == 0) {
            return 0;
        }
        return vsOne < 0 && whole ? floorOf() - 1 : kNoLimit;
    }
    throw ora::internal({"ROWNUM operator " + op});
}

struct SingleRow {
    sqlite3_value* value;
    bool seen;
};

}  // namespace

void rownumLimit(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (argc % 2 != 0) {  // values come with their operators
        throw ora::error(ora::Code::ArgumentCount);
    }
    long long limit = kNoLimit;
    for (int i = 0; i < argc; i += 2) {
        const auto value = numberOf(argv[i + 1]);
        // A comparison with Null is never true, not even for the first row.
        const long long rows = value ? rowsPassing(*textOf(argv[i]), *value) : 0;
        if (rows != kNoLimit) {
            limit = limit == kNoLimit ? rows : std::min(limit, rows);
        }
    }
    sqlite3_result_int64(ctx, limit);
}

void singleRowStep(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto* state = static_cast<SingleRow*>(sqlite3_aggregate_context(ctx, sizeof(SingleRow)));
    if (!state) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    if (state->seen) {
        sqlite3_result_error(ctx, ora::error(ora::Code::SingleRowSubquery).what(), -1);
        return;
    }
    state->seen = true;
    state->value = sqlite3_value_dup(argv[0]);
    if (!state->value) {
        sqlite3_result_error_nomem(ctx);
    }
}

void singleRowFinal(sqlite3_context* ctx) {
    auto* state = static_cast<SingleRow*>(sqlite3_aggregate_context(ctx, 0));
    if (state && state->value) {
        sqlite3_result_value(ctx, state->value);
        sqlite3_value_free(state->value);
        state->value = nullptr;
    } else {
        sqlite3_result_null(ctx);
    }
}

}  // namespace kavro::engine::dialect
