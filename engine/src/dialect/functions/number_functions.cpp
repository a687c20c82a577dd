#include "number_functions.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "dialect/values/date_arith.h"
#include "dialect/values/ora_codes.h"
#include "function_guard.h"
#include "kavro/engine.h"
#include "oracle_values.h"

namespace kavro::engine::dialect {

namespace {

enum class Operator { Add, Subtract, Multiply, Divide };

Error dateNotNumber() {
    return ora::detailed(ora::Code::InconsistentDatatypes, "expected NUMBER got DATE");
}

bool isDate(sqlite3_value* v) {
    return sqlite3_value_type(v) == SQLITE_TEXT && dateOf(v).has_value();
}

// The binary route: operands whose exact decimals the scaled form proves, with results a double
// can be shown to hold. False when the operation needs the decimal digits.
bool scaledArithmetic(sqlite3_context* ctx, Operator op, sqlite3_value* a, sqlite3_value* b) {
    const auto left = scaledValue(a);
    if (!left) {
        return false;
    }
    const auto right = scaledValue(b);
    if (!right) {
        return false;
    }
    std::optional<Scaled> result;
    switch (op) {
        case Operator::Add:
            result = addScaled(*left, *right);
            break;
        case Operator::Subtract:
            result = addScaled(*left, Scaled{-right->units, right->scale});
            break;
        case Operator::Multiply:
            result = multiplyScaled(*left, *right);
            break;
        case Operator::Divide:
            if (const auto quotient = divideScaled(*left, *right)) {
                resultStored(ctx, *quotient);
                return true;
            }
            return false;
    }
    if (!result) {
        return false;
    }
    resultStored(ctx, storedNumberOf(*result));
    return true;
}

// Days between two dates, fractions for the hours.
void resultDaysBetween(sqlite3_context* ctx, const CivilTime& a, const CivilTime& b) {
    const Scaled seconds{secondsOf(a) - secondsOf(b), 0};
    resultStored(ctx, *divideScaled(seconds, Scaled{kSecondsPerDay, 0}));
}

// The date an operand the translator typed as a DATE holds.
CivilTime dateOperand(sqlite3_value* v) {
    const auto date = dateOf(v);
    if (!date) {
        throw ora::detailed(ora::Code::InconsistentDatatypes, "expected DATE got NUMBER");
    }
    return *date;
}

// Date arithmetic on operands of a type known only now: date ± days, date − date. False when
// neither operand is a date.
bool dateArithmetic(sqlite3_context* ctx, Operator op, sqlite3_value* a, sqlite3_value* b) {
    const auto left = dateOf(a);
    const auto right = dateOf(b);
    if (!left && !right) {
        return false;
    }
    switch (op) {
        case Operator::Add:
            if (left && right) {
                throw ora::error(ora::Code::DatePlusDate);
            }
            resultDate(ctx, left ? addDays(*left, operandOf(b)) : addDays(*right, operandOf(a)));
            return true;
        case Operator::Subtract:
            if (left && right) {
                resultDaysBetween(ctx, *left, *right);
            } else if (left) {
                resultDate(ctx, addDays(*left, negateDecimal(operandOf(b))));
            } else {
                throw dateNotNumber();
            }
            return true;
        case Operator::Multiply:
        case Operator::Divide:
            throw dateNotNumber();
    }
    return false;
}

Decimal decimalArithmetic(Operator op, const Decimal& a, const Decimal& b) {
    switch (op) {
        case Operator::Add:
            return addDecimal(a, b);
        case Operator::Subtract:
            return subtractDecimal(a, b);
        case Operator::Multiply:
            return multiplyDecimal(a, b);
        case Operator::Divide:
            return divideDecimal(a, b);
    }
    return Decimal{};
}

void arithmetic(sqlite3_context* ctx, int argc, sqlite3_value** argv, Operator op) {
    sqlite3_value* a = argv[0];
    sqlite3_value* b = argv[1];
    if (isNull(a) || isNull(b)) {
        sqlite3_result_null(ctx);
        return;
    }
    if (isNumeric(a) && isNumeric(b)) {
        if (scaledArithmetic(ctx, op, a, b)) {
            return;
        }
    } else if (dateArithmetic(ctx, op, a, b)) {
        return;
    }
    resultDecimal(ctx, decimalArithmetic(op, operandOf(a), operandOf(b)));
}

}  // namespace

Decimal operandOf(sqlite3_value* v) {
    if (sqlite3_value_type(v) == SQLITE_FLOAT) {
        return shortestDecimalOf(sqlite3_value_double(v));
    }
    if (isDate(v)) {
        throw dateNotNumber();
    }
    return *numberOf(v);
}

std::optional<Scaled> scaledValue(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return Scaled{sqlite3_value_int64(v), 0};
        case SQLITE_FLOAT:
            return scaledOf(sqlite3_value_double(v));
        default:
            return std::nullopt;
    }
}

void resultStored(sqlite3_context* ctx, const StoredNumber& value) {
    if (value.whole) {
        sqlite3_result_int64(ctx, value.integer);
    } else {
        sqlite3_result_double(ctx, value.real);
    }
}

void resultDecimal(sqlite3_context* ctx, const Decimal& value) {
    resultStored(ctx, storedNumberOf(value));
}

void oraAdd(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    arithmetic(ctx, argc, argv, Operator::Add);
}

void oraSubtract(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    arithmetic(ctx, argc, argv, Operator::Subtract);
}

void oraMultiply(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    arithmetic(ctx, argc, argv, Operator::Multiply);
}

void oraDivide(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    arithmetic(ctx, argc, argv, Operator::Divide);
}

void oraDateAdd(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0]) || isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    resultDate(ctx, addDays(dateOperand(argv[0]), operandOf(argv[1])));
}

void oraDateSubtract(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0]) || isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    resultDate(ctx, addDays(dateOperand(argv[0]), negateDecimal(operandOf(argv[1]))));
}

void oraDaysBetween(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0]) || isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    resultDaysBetween(ctx, dateOperand(argv[0]), dateOperand(argv[1]));
}

void oraNegate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            sqlite3_result_null(ctx);
            return;
        case SQLITE_INTEGER:
            if (sqlite3_value_int64(v) != INT64_MIN) {
                sqlite3_result_int64(ctx, -sqlite3_value_int64(v));
                return;
            }
            break;
        case SQLITE_FLOAT:
            sqlite3_result_double(ctx, 0.0 - sqlite3_value_double(v));  // never -0
            return;
        default:
            break;
    }
    resultDecimal(ctx, negateDecimal(operandOf(v)));
}

void oraMod(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0]) || isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    if (const auto a = scaledValue(argv[0])) {
        if (const auto b = scaledValue(argv[1])) {
            if (const auto r = modScaled(*a, *b)) {
                resultStored(ctx, storedNumberOf(*r));
                return;
            }
        }
    }
    resultDecimal(ctx, modDecimal(operandOf(argv[0]), operandOf(argv[1])));
}

void oraTrunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0]) || (argc == 2 && isNull(argv[1]))) {
        sqlite3_result_null(ctx);
        return;
    }
    if (const auto date = dateOf(argv[0])) {
        resultDate(ctx, truncateDate(*date, argc == 2 ? *textOf(argv[1]) : std::string()));
        return;
    }
    const long long places = std::clamp(argc == 2 ? *wholeNumberOf(argv[1]) : 0LL, -1000LL, 1000LL);
    if (places >= 0 && places <= 38) {
        if (const auto exact = scaledValue(argv[0])) {
            if (exact->scale <= places) {
                sqlite3_result_value(ctx, argv[0]);
            } else {
                resultStored(ctx, storedNumberOf(truncateScaled(*exact, static_cast<int>(places))));
            }
            return;
        }
    }
    resultDecimal(ctx, truncateDecimal(operandOf(argv[0]), static_cast<int>(places)));
}

bool roundDateArgument(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const auto date = dateOf(argv[0]);
    if (!date) {
        return false;
    }
    resultDate(ctx, roundDate(*date, argc == 2 ? *textOf(argv[1]) : std::string()));
    return true;
}

}  // namespace kavro::engine::dialect
