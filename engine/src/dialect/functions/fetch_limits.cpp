#include "fetch_limits.h"

#include <algorithm>
#include <limits>

#include "dialect/values/decimal_arith.h"
#include "dialect/values/decimal_number.h"
#include "function_guard.h"
#include "oracle_values.h"

namespace kavro::engine::dialect::fetch_limits {

namespace {

// A count of rows: the whole part of a number, at least 0, at most what SQLite counts.
long long rowsOf(const Decimal& n) {
    if (compareDecimal(n, decimalOf(std::int64_t{0})) <= 0) {
        return 0;
    }
    return toInteger(truncateDecimal(n)).value_or(std::numeric_limits<long long>::max());
}

}  // namespace

void offset(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        const auto n = numberOf(argv[0]);
        sqlite3_result_int64(ctx, n ? rowsOf(*n) : 0);
    });
}

void limit(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    guarded(ctx, [&] {
        if (isNull(argv[0])) {
            sqlite3_result_int64(ctx, 0);
            return;
        }
        numberOf(argv[0]);  // ORA-01722 for an offset that is no number
        if (argc < 2) {
            sqlite3_result_int64(ctx, -1);
            return;
        }
        const auto n = numberOf(argv[1]);
        sqlite3_result_int64(ctx, n ? rowsOf(*n) : 0);
    });
}

void percent(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        const auto p = numberOf(argv[0]);
        const auto rows = numberOf(argv[1]);
        if (!p || !rows) {
            sqlite3_result_int64(ctx, 0);
            return;
        }
        const Decimal share =
            divideDecimal(multiplyDecimal(*p, *rows), decimalOf(std::int64_t{100}));
        Decimal whole = truncateDecimal(share);
        if (compareDecimal(whole, share) < 0) {
            whole = addDecimal(whole, decimalOf(std::int64_t{1}));
        }
        sqlite3_result_int64(ctx, rowsOf(whole));
    });
}

}  // namespace kavro::engine::dialect::fetch_limits
