#include "decimal_aggregates.h"

#include <memory>
#include <new>

#include <sqlite3.h>

#include "dialect/values/decimal_arith.h"
#include "function_guard.h"
#include "kavro/engine.h"
#include "number_functions.h"
#include "oracle_values.h"

namespace kavro::engine::dialect::decimal_aggregates {

namespace {

// The running total of a group or window frame: exact as a scaled integer while every value has
// one and the total fits 128 bits, decimal digits from then on. Values leave a sliding frame by
// subtraction, which is exact either way.
class RunningSum {
  public:
    void add(sqlite3_value* v, bool leaving) {
        if (isNull(v)) {
            return;
        }
        count_ += leaving ? -1 : 1;
        if (!digits_) {
            if (const auto exact = scaledValue(v)) {
                const Scaled term = leaving ? Scaled{-exact->units, exact->scale} : *exact;
                if (const auto sum = addScaled(exact_, term)) {
                    exact_ = *sum;
                    return;
                }
            }
            digits_ = std::make_unique<Decimal>(decimalOf(exact_));
        }
        const Decimal term = operandOf(v);  // Oracle sums numbers only
        *digits_ = leaving ? subtractDecimal(*digits_, term) : addDecimal(*digits_, term);
    }

    long long count() const { return count_; }

    void resultSum(sqlite3_context* ctx) const {
        if (count_ == 0) {
            sqlite3_result_null(ctx);
        } else if (digits_) {
            resultDecimal(ctx, *digits_);
        } else {
            resultStored(ctx, storedNumberOf(exact_));
        }
    }

    void resultAverage(sqlite3_context* ctx) const {
        if (count_ == 0) {
            sqlite3_result_null(ctx);
            return;
        }
        const Scaled count{count_, 0};
        if (!digits_) {
            if (const auto quotient = divideScaled(exact_, count)) {
                resultStored(ctx, *quotient);
                return;
            }
        }
        resultDecimal(ctx, divideDecimal(digits_ ? *digits_ : decimalOf(exact_), decimalOf(count)));
    }

  private:
    Scaled exact_;
    std::unique_ptr<Decimal> digits_;
    long long count_ = 0;
};

// SQLite hands each group zeroed memory for its state (aligned for 8 bytes only, so the sum is
// placed at the next 16-byte boundary inside it); the sum is built there on the first row and
// destroyed by the final call, which SQLite makes for every group it started.
struct SumSlot {
    bool built;
    unsigned char storage[sizeof(RunningSum) + alignof(RunningSum)];

    void* place() {
        void* at = storage;
        std::size_t space = sizeof storage;
        return std::align(alignof(RunningSum), sizeof(RunningSum), at, space);
    }
};

RunningSum* sumOf(sqlite3_context* ctx, bool create) {
    auto* slot =
        static_cast<SumSlot*>(sqlite3_aggregate_context(ctx, create ? sizeof(SumSlot) : 0));
    if (!slot) {
        if (create) {
            throw std::bad_alloc();
        }
        return nullptr;
    }
    if (!slot->built) {
        if (!create) {
            return nullptr;
        }
        new (slot->place()) RunningSum();
        slot->built = true;
    }
    return std::launder(static_cast<RunningSum*>(slot->place()));
}

}  // namespace

void step(sqlite3_context* ctx, int argc, Args argv) {
    sumOf(ctx, true)->add(argv[0], false);
}

void inverse(sqlite3_context* ctx, int argc, Args argv) {
    sumOf(ctx, true)->add(argv[0], true);
}

void sumValue(sqlite3_context* ctx) {
    if (const RunningSum* sum = sumOf(ctx, false)) {
        sum->resultSum(ctx);
    } else {
        sqlite3_result_null(ctx);
    }
}

void averageValue(sqlite3_context* ctx) {
    if (const RunningSum* sum = sumOf(ctx, false)) {
        sum->resultAverage(ctx);
    } else {
        sqlite3_result_null(ctx);
    }
}

namespace {

// Ends the group: its result, then its state goes, whatever the result did.
template <void (*Value)(sqlite3_context*)>
void finish(sqlite3_context* ctx) {
    guarded(ctx, [ctx] { Value(ctx); });
    if (RunningSum* sum = sumOf(ctx, false)) {
        sum->~RunningSum();
    }
}

}  // namespace

void sumFinal(sqlite3_context* ctx) {
    finish<sumValue>(ctx);
}

void averageFinal(sqlite3_context* ctx) {
    finish<averageValue>(ctx);
}

}  // namespace kavro::engine::dialect::decimal_aggregates
