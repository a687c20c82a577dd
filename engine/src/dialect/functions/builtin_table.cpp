// The table of built-ins (dialect/values/builtins.h): every Oracle function the dialect types,
// checks or runs, with its body where the dialect brings one. To add a function, write its body
// beside its kind (text_functions, number_functions, ...) and add its row here: registration,
// typing, the group-function checks and the argument count follow from the row.
#include <algorithm>
#include <array>
#include <cassert>
#include <string_view>
#include <unordered_map>

#include "bit_functions.h"
#include "conversion_functions.h"
#include "core_functions.h"
#include "date_functions.h"
#include "datetime_functions.h"
#include "decimal_aggregates.h"
#include "dialect/values/builtins.h"
#include "fetch_limits.h"
#include "keep_aggregate.h"
#include "listagg.h"
#include "number_functions.h"
#include "regex_functions.h"
#include "row_limits.h"
#include "text_functions.h"
#include "tree_functions.h"

namespace kavro::engine::dialect {

namespace {

using R = ResultType;

// A body with the kind it makes its row. The kind is said where the body is built: a function
// pointer is no constant expression under the sanitizers, so it cannot be read off `step`.
struct KindedBody {
    BuiltinBody body;
    BuiltinKind kind;
};

constexpr KindedBody scalar(ScalarBody body) {
    return {{.scalar = body}, BuiltinKind::Scalar};
}

constexpr KindedBody aggregate(ScalarBody step, ResultBody final) {
    return {{.step = step, .final = final}, BuiltinKind::Aggregate};
}

constexpr KindedBody window(ScalarBody step, ResultBody final, ResultBody value,
                            ScalarBody inverse) {
    return {{.step = step, .final = final, .value = value, .inverse = inverse},
            BuiltinKind::Aggregate};
}

// A function of the dialect's own.
constexpr Builtin own(std::string_view name, int least, int most, ResultType result,
                      KindedBody body, bool deterministic = true, bool needsSession = false) {
    return {name, least, most, result, body.kind, deterministic, needsSession, body.body};
}

// A function SQLite brings (it checks the counts), or none: the dialect only types it and, for a
// group function, checks where it stands.
constexpr Builtin sqliteOwn(std::string_view name, ResultType result,
                            BuiltinKind kind = BuiltinKind::Scalar) {
    return {name, 0, kAnyCount, result, kind, true, false, {}};
}

constexpr bool kVolatile = false;
constexpr bool kSession = true;

namespace core = core_functions;
namespace conversion = conversion_functions;
namespace text = text_functions;
namespace sums = decimal_aggregates;
namespace regexp = regex_functions;
namespace bits = bit_functions;
namespace datetime = datetime_functions;

// The ORA_ functions are the translator's own spelling of Oracle's syntax (||, + - * /, ROWNUM,
// conversions); it writes them after typing, so they carry no result type.
constexpr std::array kBuiltins = {
    // Values, conversions and the session.
    own("NVL", 2, 2, R::FirstArgument, scalar(core::nvl)),
    own("NVL2", 3, 3, R::SecondArgument, scalar(text::nvl2)),
    own("DECODE", 3, kAnyCount, R::FirstResult, scalar(core::decode)),
    own("TO_CHAR", 1, 3, R::Formatted, scalar(core::toChar), true, kSession),
    // Parts missing from the format default from today.
    own("TO_DATE", 1, 3, R::Date, scalar(core::toDate), kVolatile, kSession),
    own("TO_NUMBER", 1, 3, R::Number, scalar(conversion::toNumber), true, kSession),
    own("ORA_DATE_TEXT", 1, 1, R::Unknown, scalar(conversion::dateText), true, kSession),
    own("ORA_TEXT_TO_DATE", 1, 1, R::Unknown, scalar(conversion::textToDate), true, kSession),
    own("ORA_STORE_NUMBER", 4, 4, R::Unknown, scalar(conversion::storeNumber), true, kSession),
    own("ORA_STORE_TEXT", 4, 4, R::Unknown, scalar(conversion::storeText), true, kSession),
    own("ORA_STORE_DATE", 2, 2, R::Unknown, scalar(conversion::storeDate), true, kSession),
    own("ORA_CAST_TEXT", 4, 4, R::Unknown, scalar(conversion::castText), true, kSession),
    own("ORA_SESSION_SETTING", 2, 2, R::Unknown, scalar(conversion::sessionSetting), kVolatile,
        kSession),
    own("ORA_SYSDATE", 0, 0, R::Unknown, scalar(core::sysdate), kVolatile, kSession),
    own("ORA_USER", 0, 0, R::Unknown, scalar(core::currentUser), true, kSession),
    own("RAISE_APPLICATION_ERROR", 2, 3, R::Unknown, scalar(core::raiseApplicationError),
        kVolatile),
    sqliteOwn("COALESCE", R::FirstArgument),
    // ORA_CALL('NAME', args...), a stored function's value: the engine registers it itself.
    sqliteOwn("ORA_CALL", R::Unknown),
    // ORA_NEXTVAL('SEQUENCE') and ORA_CURRVAL: a sequence's numbers, the engine's too.
    sqliteOwn("ORA_NEXTVAL", R::Number),
    sqliteOwn("ORA_CURRVAL", R::Number),
    sqliteOwn("NULLIF", R::FirstArgument),

    // Numbers: + - * / and unary minus are decimal functions (dates too: date + days).
    own("ORA_ADD", 2, 2, R::Unknown, scalar(oraAdd)),
    own("ORA_SUB", 2, 2, R::Unknown, scalar(oraSubtract)),
    own("ORA_MUL", 2, 2, R::Unknown, scalar(oraMultiply)),
    own("ORA_DIV", 2, 2, R::Unknown, scalar(oraDivide)),
    own("ORA_NEG", 1, 1, R::Unknown, scalar(oraNegate)),
    own("ORA_DATE_ADD", 2, 2, R::Unknown, scalar(oraDateAdd)),
    own("ORA_DATE_SUB", 2, 2, R::Unknown, scalar(oraDateSubtract)),
    own("ORA_DAYS_BETWEEN", 2, 2, R::Unknown, scalar(oraDaysBetween)),
    own("ROUND", 1, 2, R::DateOrNumber, scalar(core::round)),
    own("TRUNC", 1, 2, R::DateOrNumber, scalar(oraTrunc)),
    own("MOD", 2, 2, R::Number, scalar(oraMod)),
    own("BITAND", 2, 2, R::Number, scalar(bits::bitAnd)),
    sqliteOwn("ABS", R::Number),
    sqliteOwn("CEIL", R::Number),
    sqliteOwn("FLOOR", R::Number),
    sqliteOwn("POWER", R::Number),
    sqliteOwn("SIGN", R::Number),
    sqliteOwn("SQRT", R::Number),

    // Text.
    own("ORA_CONCAT", 0, kAnyCount, R::Unknown, scalar(core::concat), true, kSession),
    own("CONCAT", 2, 2, R::Text, scalar(text::concat)),
    own("SUBSTR", 2, 3, R::Text, scalar(core::substr)),
    own("UPPER", 1, 1, R::Text, scalar(core::upper)),
    own("LOWER", 1, 1, R::Text, scalar(core::lower)),
    own("INITCAP", 1, 1, R::Text, scalar(text::initcap)),
    own("LPAD", 2, 3, R::Text, scalar(text::lpad)),
    own("RPAD", 2, 3, R::Text, scalar(text::rpad)),
    own("LTRIM", 1, 2, R::Text, scalar(text::ltrim)),
    own("RTRIM", 1, 2, R::Text, scalar(text::rtrim)),
    // TRIM([LEADING | TRAILING | BOTH] [c] FROM s) as the parser writes it.
    own("ORA_TRIM", 3, 3, R::Unknown, scalar(text::trim)),
    // LIKE ... ESCAPE e as the printer writes it: ESCAPE ORA_LIKE_ESCAPE(e, pattern).
    own("ORA_LIKE_ESCAPE", 2, 2, R::Unknown, scalar(text::likeEscape)),
    own("REPLACE", 2, 3, R::Text, scalar(text::replace)),
    own("TRANSLATE", 3, 3, R::Text, scalar(text::translate)),
    own("CHR", 1, 1, R::Text, scalar(text::chr)),
    own("INSTR", 2, 4, R::TextMeasure, scalar(text::instr)),
    own("GREATEST", 1, kAnyCount, R::FirstArgument, scalar(text::greatest)),
    own("LEAST", 1, kAnyCount, R::FirstArgument, scalar(text::least)),
    own("LENGTH", 1, 1, R::TextMeasure, scalar(core::length), true, kSession),
    sqliteOwn("ASCII", R::TextMeasure),
    own("LENGTHB", 1, 1, R::TextMeasure, scalar(bits::lengthInBytes)),

    // Regular expressions; REGEXP_LIKE is a condition and stands where conditions do.
    own("REGEXP_LIKE", 2, 3, R::TextMeasure, scalar(regexp::like)),
    own("REGEXP_REPLACE", 2, 6, R::Text, scalar(regexp::replace)),
    own("REGEXP_SUBSTR", 2, 6, R::Text, scalar(regexp::substr)),
    own("REGEXP_INSTR", 2, 7, R::TextMeasure, scalar(regexp::instr)),
    own("REGEXP_COUNT", 2, 4, R::TextMeasure, scalar(regexp::count)),

    // Dates.
    own("ADD_MONTHS", 2, 2, R::Date, scalar(addMonths), true, kSession),
    own("LAST_DAY", 1, 1, R::Date, scalar(lastDay), true, kSession),
    own("NEXT_DAY", 2, 2, R::Date, scalar(nextDay), true, kSession),
    own("MONTHS_BETWEEN", 2, 2, R::Number, scalar(monthsBetween), true, kSession),
    // EXTRACT(field FROM d), date + INTERVAL ... as the parser writes them.
    own("ORA_EXTRACT", 2, 2, R::Number, scalar(datetime::extract)),
    own("ORA_ADD_INTERVAL_MONTHS", 2, 2, R::Date, scalar(datetime::addIntervalMonths), true,
        kSession),
    own("ORA_ADD_INTERVAL_SECONDS", 2, 2, R::Date, scalar(datetime::addIntervalSeconds), true,
        kSession),
    own("ORA_INTERVAL", 2, 2, R::Unknown, scalar(datetime::interval)),

    // Group functions and rows.
    own("SUM", 1, 1, R::Number, window(sums::step, sums::sumFinal, sums::sumValue, sums::inverse)),
    own("AVG", 1, 1, R::Number,
        window(sums::step, sums::averageFinal, sums::averageValue, sums::inverse)),
    // LISTAGG(value [, delimiter]) WITHIN GROUP (...): the printer writes ORA_LISTAGG(value,
    // delimiter, key, order, ...).
    Builtin{"LISTAGG", 1, 2, R::Text, BuiltinKind::Aggregate, true, false, {}},
    own("ORA_LISTAGG", 2, kAnyCount, R::Unknown, aggregate(listaggStep, listaggFinal)),
    // MAX(x) KEEP (DENSE_RANK FIRST ORDER BY ...): the printer writes ORA_KEEP('MAX', x, 'FIRST',
    // key, order, ...).
    own("ORA_KEEP", 5, kAnyCount, R::Unknown, aggregate(keepStep, keepFinal)),
    own("ORA_SINGLE_ROW", 1, 1, R::Unknown, aggregate(singleRowStep, singleRowFinal), kVolatile),
    own("ORA_ROWNUM_LIMIT", 2, kAnyCount, R::Unknown, scalar(rownumLimit)),
    own("ORA_FETCH_OFFSET", 1, 1, R::Unknown, scalar(fetch_limits::offset)),
    own("ORA_FETCH_LIMIT", 1, 2, R::Unknown, scalar(fetch_limits::limit)),
    own("ORA_FETCH_PERCENT", 2, 2, R::Unknown, scalar(fetch_limits::percent)),

    // Trees of rows: the operators are syntax the hierarchy's rewrite replaces; the ORA_TREE_
    // functions are what it writes.
    Builtin{"PRIOR", 1, 1, R::FirstArgument, BuiltinKind::Scalar, true, false, {}},
    Builtin{"CONNECT_BY_ROOT", 1, 1, R::FirstArgument, BuiltinKind::Scalar, true, false, {}},
    Builtin{"SYS_CONNECT_BY_PATH", 2, 2, R::Text, BuiltinKind::Scalar, true, false, {}},
    own("ORA_TREE_STEP", 2, kAnyCount, R::Unknown, scalar(tree_functions::step)),
    own("ORA_TREE_HAS", 2, kAnyCount, R::Unknown, scalar(tree_functions::has)),
    own("ORA_CONNECT_BY_PATH", 3, 3, R::Unknown, scalar(tree_functions::connectByPath)),
    sqliteOwn("COUNT", R::Number, BuiltinKind::Aggregate),
    sqliteOwn("MIN", R::FirstArgument, BuiltinKind::Aggregate),
    sqliteOwn("MAX", R::FirstArgument, BuiltinKind::Aggregate),
    sqliteOwn("STDDEV", R::Unknown, BuiltinKind::Aggregate),
    sqliteOwn("VARIANCE", R::Unknown, BuiltinKind::Aggregate),
    sqliteOwn("MEDIAN", R::Unknown, BuiltinKind::Aggregate),
    sqliteOwn("ROW_NUMBER", R::Number),
    sqliteOwn("RANK", R::Number),
    sqliteOwn("DENSE_RANK", R::Number),
    sqliteOwn("NTILE", R::Number),
    sqliteOwn("LAG", R::Unknown),
    sqliteOwn("LEAD", R::Unknown),
    sqliteOwn("FIRST_VALUE", R::FirstArgument),
    sqliteOwn("LAST_VALUE", R::FirstArgument),
};

}  // namespace

std::span<const Builtin> builtins() {
    return kBuiltins;
}

const Builtin* findBuiltin(std::string_view upperName) {
    static const auto byName = [] {
        std::unordered_map<std::string_view, const Builtin*> map;
        for (const Builtin& b : kBuiltins) {
            const bool added = map.emplace(b.name, &b).second;
            assert(added && "a built-in is in the table twice");
            (void)added;
        }
        return map;
    }();
    const auto found = byName.find(upperName);
    return found == byName.end() ? nullptr : found->second;
}

}  // namespace kavro::engine::dialect
