#include "core_functions.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "dialect/values/date_format.h"
#include "dialect/values/number_format.h"
#include "dialect/values/ora_codes.h"
#include "dialect/values/text_case.h"
#include "kavro/engine.h"
#include "nls_argument.h"
#include "number_functions.h"
#include "oracle_values.h"
#include "session_context.h"
#include "session_values.h"

namespace kavro::engine::dialect::core_functions {

namespace {

void resultNumber(sqlite3_context* ctx, const Decimal& value) {
    sqlite3_result_double(ctx, toDouble(value));
}

}  // namespace

// NVL(a, b): b where a is Null.
void nvl(sqlite3_context* ctx, int argc, Args argv) {
    sqlite3_result_value(ctx, isNull(argv[0]) ? argv[1] : argv[0]);
}

namespace {

// DECODE compares as Oracle does: in the type of the first search value (numbers numerically,
// otherwise as text), and a Null matches a Null.
bool decodeMatches(sqlite3_value* expr, sqlite3_value* search, bool numeric) {
    if (isNull(expr) || isNull(search)) {
        return isNull(expr) && isNull(search);
    }
    if (numeric) {
        return *numberOf(expr) == *numberOf(search);
    }
    return *textOf(expr) == *textOf(search);
}

}  // namespace

void decode(sqlite3_context* ctx, int argc, Args argv) {
    const bool numeric = isNumeric(argv[1]);
    int i = 1;
    for (; i + 1 < argc; i += 2) {
        if (decodeMatches(argv[0], argv[i], numeric)) {
            sqlite3_result_value(ctx, argv[i + 1]);
            return;
        }
    }
    if (i < argc) {
        sqlite3_result_value(ctx, argv[i]);  // the default
    } else {
        sqlite3_result_null(ctx);
    }
}

// The null-tolerant || : Null reads as empty text, numbers in Oracle's text form; the result is
// Null only when it is empty, and ORA-01489 past VARCHAR2's limit.
void concat(sqlite3_context* ctx, int argc, Args argv) {
    const char decimal = sessionOf(ctx).settings.numeric.decimal;
    std::vector<std::string> parts;
    std::size_t bytes = 0;
    for (int i = 0; i < argc; ++i) {
        if (auto text = sessionTextOf(argv[i], decimal)) {
            bytes += text->size();
            requireTextFits(bytes);
            parts.push_back(std::move(*text));
        }
    }
    std::string out;
    out.reserve(bytes);
    for (const auto& part : parts) {
        out += part;
    }
    resultText(ctx, out);
}

// LENGTH counts the characters of the whole text, NUL characters included (SQLite's own stops at
// the first one); a number counts those of its text in Oracle's form, binary data its bytes.
void length(sqlite3_context* ctx, int argc, Args argv) {
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_BLOB) {
        sqlite3_result_int64(ctx, sqlite3_value_bytes(argv[0]));
        return;
    }
    const std::string text = *sessionTextOf(argv[0], sessionOf(ctx).settings.numeric.decimal);
    if (text.empty()) {  // Oracle's empty text is Null
        sqlite3_result_null(ctx);
        return;
    }
    // Counting the bytes that start a character needs no copy of a long text.
    const auto starts = std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(starts));
}

void toChar(sqlite3_context* ctx, int argc, Args argv) {
    if (isNull(argv[0]) || (argc >= 2 && isNull(argv[1]))) {
        sqlite3_result_null(ctx);
        return;
    }
    if (argc == 1) {  // Oracle's default text; text stays as it is
        resultText(ctx, *sessionTextOf(argv[0], sessionOf(ctx).settings.numeric.decimal));
        return;
    }
    const std::string format = *textOf(argv[1]);
    if (auto date = dateOf(argv[0])) {
        const ConversionSettings settings(ctx, argc, argv, NlsUse::Date);
        resultText(ctx, formatDate(*date, format, settings.get().language));
        return;
    }
    const ConversionSettings settings(ctx, argc, argv, NlsUse::Number);
    resultText(ctx, formatNumber(*numberOf(argv[0]), format, settings.get().numeric));
}

void toDate(sqlite3_context* ctx, int argc, Args argv) {
    if (isNull(argv[0]) || (argc >= 2 && isNull(argv[1]))) {
        sqlite3_result_null(ctx);
        return;
    }
    const SessionContext& session = sessionOf(ctx);
    if (argc >= 2) {
        const ConversionSettings settings(ctx, argc, argv, NlsUse::Date);
        const CivilTime t =
            parseDate(*textOf(argv[0]), *textOf(argv[1]), session.now(), settings.get().language);
        resultText(ctx, civil::formatStored(t));
        return;
    }
    resultText(ctx, civil::formatStored(*sessionDateOf(argv[0], session)));
}

namespace {

// The report rounds every line: most values lie far from a tie at the rounding position, and
// there binary arithmetic gives the decimal answer. With |x| * 10^places below 1e9 the scaled
// value keeps at least six exact fractional digits, more than the error of the multiplication and
// of the 15-digit decimal reading, so a fraction further than 1e-5 from one half rounds the same
// way as the decimal digits would; k / 10^places is then the double nearest the decimal result.
// Anything closer to a tie takes the decimal route.
std::optional<double> roundFarFromTie(double x, long long places) {
    static constexpr double kPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    if (places < 0 || places > 9 || !std::isfinite(x)) {
        return std::nullopt;
    }
    const double power = kPowers[places];
    const double scaled = std::fabs(x) * power;
    if (scaled >= 1e9) {
        return std::nullopt;
    }
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) <= 1e-5) {
        return std::nullopt;
    }
    const double k = fraction > 0.5 ? whole + 1 : whole;
    if (k == 0) {
        return 0.0;  // no negative zero
    }
    return std::copysign(k, x) / power;
}

}  // namespace

// ROUND on decimal digits, half away from zero: round(1.005, 2) is 1.01 although the double
// 1.005 lies just below it.
void round(sqlite3_context* ctx, int argc, Args argv) {
    if (isNull(argv[0]) || (argc == 2 && isNull(argv[1]))) {
        sqlite3_result_null(ctx);
        return;
    }
    if (roundDateArgument(ctx, argc, argv)) {
        return;
    }
    long long places = argc == 2 ? *wholeNumberOf(argv[1]) : 0;
    places = std::max(-1000LL, std::min(1000LL, places));
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
        if (places >= 0) {
            sqlite3_result_value(ctx, argv[0]);
            return;
        }
        const Decimal rounded = roundDecimal(*numberOf(argv[0]), static_cast<int>(places));
        if (auto whole = toInteger(rounded)) {
            sqlite3_result_int64(ctx, *whole);
        } else {
            resultNumber(ctx, rounded);
        }
        return;
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_FLOAT) {
        if (places >= 0 && places <= 38) {
            if (const auto exact = scaledValue(argv[0])) {  // exact on the decimal digits
                const StoredNumber r =
                    storedNumberOf(roundScaled(*exact, static_cast<int>(places)));
                sqlite3_result_double(ctx, r.whole ? static_cast<double>(r.integer) : r.real);
                return;
            }
        }
        if (auto quick = roundFarFromTie(sqlite3_value_double(argv[0]), places)) {
            sqlite3_result_double(ctx, *quick);
            return;
        }
    }
    resultNumber(ctx, roundDecimal(*numberOf(argv[0]), static_cast<int>(places)));
}

// SUBSTR with Oracle's positions: 0 counts as 1, negative counts from the end, a length below 1
// gives Null. Characters, not bytes.
void substr(sqlite3_context* ctx, int argc, Args argv) {
    for (int i = 0; i < argc; ++i) {
        if (isNull(argv[i])) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    const std::string text = *textOf(argv[0]);
    const std::vector<std::size_t> offsets = characterOffsets(text);
    const long long length = static_cast<long long>(offsets.size()) - 1;
    long long position = *wholeNumberOf(argv[1]);
    long long start = position > 0 ? position - 1 : position == 0 ? 0 : length + position;
    if (start < 0 || start >= length) {
        sqlite3_result_null(ctx);
        return;
    }
    long long count = length - start;
    if (argc == 3) {
        const long long wanted = *wholeNumberOf(argv[2]);
        if (wanted < 1) {
            sqlite3_result_null(ctx);
            return;
        }
        count = std::min(count, wanted);
    }
    const std::size_t from = offsets[static_cast<std::size_t>(start)];
    const std::size_t to = offsets[static_cast<std::size_t>(start + count)];
    resultText(ctx, text.substr(from, to - from));
}

void upper(sqlite3_context* ctx, int argc, Args argv) {
    if (auto text = textOf(argv[0])) {
        resultText(ctx, upperText(*text));
    } else {
        sqlite3_result_null(ctx);
    }
}

void lower(sqlite3_context* ctx, int argc, Args argv) {
    if (auto text = textOf(argv[0])) {
        resultText(ctx, lowerText(*text));
    } else {
        sqlite3_result_null(ctx);
    }
}

void sysdate(sqlite3_context* ctx, int argc, Args) {
    resultText(ctx, civil::formatStored(sessionOf(ctx).now()));
}

void currentUser(sqlite3_context* ctx, int argc, Args) {
    resultText(ctx, sessionOf(ctx).user);
}

// RAISE_APPLICATION_ERROR(code, text [, keep]): fails the statement with "ORA-2xxxx: text".
void raiseApplicationError(sqlite3_context* ctx, int argc, Args argv) {
    const auto code = wholeNumberOf(argv[0]);
    if (!code || *code < -20999 || *code > -20000) {
        throw ora::error(ora::Code::ApplicationErrorNumber,
                         {code ? std::to_string(*code) : std::string("NULL")});
    }
    throw Error(static_cast<int>(-*code), textOf(argv[1]).value_or(""));
}

}  // namespace kavro::engine::dialect::core_functions
