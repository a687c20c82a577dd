// TO_NUMBER, the implicit conversions the translator emits where Oracle converts between text,
// numbers and dates, the checks of values stored into typed columns, and the session settings'
// hook.
#include "conversion_functions.h"

#include <optional>
#include <string>
#include <string_view>

#include "dialect/values/ora_codes.h"
#include "dialect/values/text_case.h"
#include "nls_argument.h"
#include "number_functions.h"
#include "session_context.h"
#include "session_values.h"

namespace kavro::engine::dialect::conversion_functions {

namespace {

// The text of a number picture's value with the picture's own characters taken out: currency,
// group separators, blanks; the decimal character becomes '.' and a trailing MI or S sign a
// leading one. ORA-01722 when the text does not fit the picture.
std::string numberTextByPicture(std::string text, std::string_view picture,
                                const NumericSymbols& symbols) {
    const std::string p = upperText(picture);
    if (p.find_first_not_of("90,.GDLFMSI$ ") != std::string::npos) {
        throw ora::error(ora::Code::InvalidNumberFormat);
    }
    const bool groupG = p.find('G') != std::string::npos;
    const bool pointD = p.find('D') != std::string::npos;
    const char group = groupG ? symbols.group : ',';
    const char point = pointD ? symbols.decimal : '.';
    if (p.find('L') != std::string::npos) {
        if (auto at = text.find(symbols.currency); at != std::string::npos) {
            text.erase(at, symbols.currency.size());
        }
    }
    if (p.find('$') != std::string::npos) {
        if (auto at = text.find('$'); at != std::string::npos) {
            text.erase(at, 1);
        }
    }
    std::string out;
    for (char c : text) {
        if (c == group && c != point) {
            continue;
        }
        out += c == point ? '.' : c == '.' ? 'x' : c;  // a '.' that is no decimal is not a number
    }
    const std::size_t last = out.find_last_not_of(' ');
    if (last != std::string::npos && (out[last] == '-' || out[last] == '+') &&
        (p.ends_with("MI") || p.ends_with("S"))) {
        out = std::string(1, out[last]) + out.substr(0, last);
    }
    return out;
}

}  // namespace

// TO_NUMBER(x [, picture]): numbers as they are; text by the session's decimal character, or
// by the picture (9 0 , . G D L $ FM S MI).
void toNumber(sqlite3_context* ctx, int argc, Args argv) {
    if (isNull(argv[0]) || (argc >= 2 && isNull(argv[1]))) {
        sqlite3_result_null(ctx);
        return;
    }
    const ConversionSettings settings(ctx, argc, argv, NlsUse::Number);
    const NumericSymbols& symbols = settings.get().numeric;
    if (argc == 1 || sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
        if (isNumeric(argv[0])) {
            sqlite3_result_value(ctx, argv[0]);
            return;
        }
        resultDecimal(ctx, *sessionNumberOf(argv[0], symbols.decimal));
        return;
    }
    const auto number =
        parseDecimal(numberTextByPicture(*textOf(argv[0]), *textOf(argv[1]), symbols));
    if (!number) {
        throw ora::error(ora::Code::InvalidNumber);
    }
    resultDecimal(ctx, *number);
}

// ORA_DATE_TEXT(x): a date shown as text without a format, in the session's date format; any
// other value as its text.
void dateText(sqlite3_context* ctx, int argc, Args argv) {
    const SessionContext& session = sessionOf(ctx);
    if (auto date = dateOf(argv[0])) {
        resultText(ctx, formatDate(*date, session.settings.dateFormat, session.settings.language));
        return;
    }
    if (auto text = sessionTextOf(argv[0], session.settings.numeric.decimal)) {
        resultText(ctx, *text);
    } else {
        sqlite3_result_null(ctx);
    }
}

// ORA_TEXT_TO_DATE(x): text where a date is expected, read by the session's date format.
void textToDate(sqlite3_context* ctx, int argc, Args argv) {
    if (auto date = sessionDateOf(argv[0], sessionOf(ctx))) {
        resultText(ctx, civil::formatStored(*date));
    } else {
        sqlite3_result_null(ctx);
    }
}

namespace {

std::string columnLabel(sqlite3_value* v) {
    return textOf(v).value_or("?");
}

}  // namespace

// ORA_STORE_NUMBER(x, precision, scale, column): a value for a NUMBER(p,s) column, rounded to
// its scale; ORA-01438 when it has more digits left of the point than the column takes.
// Precision and scale are Null for a NUMBER without them.
void storeNumber(sqlite3_context* ctx, int argc, Args argv) {
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_BLOB) {
        throw inconsistentTypes("NUMBER", "BINARY");
    }
    Decimal value = *sessionNumberOf(argv[0], sessionOf(ctx).settings.numeric.decimal);
    const auto precision = wholeNumberOf(argv[1]);
    const auto scale = wholeNumberOf(argv[2]);
    if (scale) {
        value = roundDecimal(value, static_cast<int>(*scale));
    }
    if (precision && !value.isZero() && value.point > *precision - scale.value_or(0)) {
        // A column names itself; CAST has none.
        const std::string column = isNull(argv[3]) ? "" : " " + columnLabel(argv[3]);
        throw ora::error(ora::Code::PrecisionExceeded, {column});
    }
    if (!precision && !value.isZero() && value.point > 126) {
        throw ora::error(ora::Code::NumericOverflow);
    }
    if (isNumeric(argv[0]) && !scale) {
        sqlite3_result_value(ctx, argv[0]);  // nothing to round: the value as it came
        return;
    }
    resultDecimal(ctx, value);
}

// ORA_STORE_TEXT(x, length, column, blank-padded): a value for a VARCHAR2(n) or CHAR(n) column;
// numbers become text by the session's decimal character; ORA-12899 when it is longer than the
// column (lengths in characters). CHAR pads with blanks.
void storeText(sqlite3_context* ctx, int argc, Args argv) {
    auto text = sessionTextOf(argv[0], sessionOf(ctx).settings.numeric.decimal);
    if (!text || text->empty()) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto length = wholeNumberOf(argv[1]);
    const std::size_t actual = characterCount(*text);
    if (length && static_cast<long long>(actual) > *length) {
        throw ora::error(ora::Code::ValueTooLarge,
                         {columnLabel(argv[2]), std::to_string(actual), std::to_string(*length)});
    }
    if (length && wholeNumberOf(argv[3]).value_or(0) != 0) {
        text->append(static_cast<std::size_t>(*length) - actual, ' ');
    }
    resultText(ctx, *text);
}

// ORA_CAST_TEXT(x, length, blank-padded, from text): CAST(x AS VARCHAR2(n) | CHAR(n)). Text
// is cut to n characters, as Oracle's CAST cuts it; a number or a date (already in the
// session's format) that does not fit is ORA-25137. CHAR pads with blanks.
void castText(sqlite3_context* ctx, int argc, Args argv) {
    auto text = sessionTextOf(argv[0], sessionOf(ctx).settings.numeric.decimal);
    if (!text || text->empty()) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto length = wholeNumberOf(argv[1]);
    const std::vector<std::size_t> offsets = characterOffsets(*text);
    std::size_t actual = offsets.size() - 1;
    if (length && static_cast<long long>(actual) > *length) {
        if (wholeNumberOf(argv[3]).value_or(0) == 0) {
            throw ora::error(ora::Code::DataValueOutOfRange);
        }
        text->resize(offsets[static_cast<std::size_t>(*length)]);
        actual = static_cast<std::size_t>(*length);
    }
    if (length && wholeNumberOf(argv[2]).value_or(0) != 0) {
        text->append(static_cast<std::size_t>(*length) - actual, ' ');
    }
    resultText(ctx, *text);
}

// ORA_STORE_DATE(x, column): a value for a DATE column, text read by the session's date format.
void storeDate(sqlite3_context* ctx, int argc, Args argv) {
    textToDate(ctx, 1, argv);
}

// ORA_SESSION_SETTING(name, value): the session state's triggers report each change here.
void sessionSetting(sqlite3_context* ctx, int argc, Args argv) {
    const auto name = textOf(argv[0]);
    if (name) {
        const auto value = textOf(argv[1]);
        sessionOf(ctx).settings.apply(
            *name, value ? std::optional<std::string_view>(*value) : std::nullopt);
    }
    sqlite3_result_null(ctx);
}

}  // namespace kavro::engine::dialect::conversion_functions
