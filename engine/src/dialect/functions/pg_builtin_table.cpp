// The PostgreSQL form of the built-ins (dialect/values/pg_builtins.h), one row per row of the
// table of built-ins that the server can run. Which form each takes was decided by Oracle's answers
// in the tables of cases: PostgreSQL's own function where it answers as Oracle does, ours where it
// does not (an empty text, a Null argument, a number where PostgreSQL wants an integer, the
// session's formats), the printer's own text for syntax-like functions.
#include <array>
#include <cassert>
#include <string_view>
#include <unordered_map>

#include "dialect/values/builtins.h"
#include "dialect/values/pg_builtins.h"

namespace kavro::engine::dialect {

namespace {

using F = PgForm;

constexpr std::array kPgBuiltins = {
    // Values and conversions: Oracle's formats and errors (ORA-01722, ORA-01861) are ours.
    PgBuiltin{"NVL", F::Same, {}, "COALESCE"},
    PgBuiltin{"NVL2", F::Printed},
    PgBuiltin{"DECODE", F::Printed},
    PgBuiltin{"COALESCE", F::Same},
    PgBuiltin{"NULLIF", F::Same},
    PgBuiltin{"TO_CHAR", F::Ours, "?tt"},
    PgBuiltin{"TO_DATE", F::Ours, "ttt"},
    PgBuiltin{"TO_NUMBER", F::Ours, "?tt"},
    PgBuiltin{"ORA_DATE_TEXT", F::Ours, "d", "DATE_TEXT"},
    PgBuiltin{"ORA_TEXT_TO_DATE", F::Ours, {}, "TEXT_TO_DATE"},
    PgBuiltin{"ORA_STORE_NUMBER", F::Ours, {}, "STORE_NUMBER"},
    PgBuiltin{"ORA_STORE_TEXT", F::Ours, {}, "STORE_TEXT"},
    PgBuiltin{"ORA_STORE_DATE", F::Ours, {}, "STORE_DATE"},
    PgBuiltin{"ORA_CAST_TEXT", F::Ours, "?nnn", "CAST_TEXT"},
    PgBuiltin{"ORA_NEXTVAL", F::Printed},
    PgBuiltin{"ORA_CURRVAL", F::Printed},
    PgBuiltin{"ORA_ROWNUM_LIMIT", F::Printed},
    PgBuiltin{"RAISE_APPLICATION_ERROR", F::Ours, "nt?"},

    // Numbers: PostgreSQL's numeric rounds half away from zero as Oracle does; MOD by zero and
    // the integer arguments are ours.
    PgBuiltin{"ORA_DATE_ADD", F::Printed},
    PgBuiltin{"ORA_DATE_SUB", F::Printed},
    PgBuiltin{"ORA_DAYS_BETWEEN", F::Printed},
    PgBuiltin{"ROUND", F::Printed},
    PgBuiltin{"TRUNC", F::Printed},
    PgBuiltin{"MOD", F::Ours, "nn"},
    PgBuiltin{"BITAND", F::Ours, "nn"},
    PgBuiltin{"ABS", F::Same, "n"},
    PgBuiltin{"CEIL", F::Same, "n"},
    PgBuiltin{"FLOOR", F::Same, "n"},
    PgBuiltin{"POWER", F::Same, "nn"},
    PgBuiltin{"SIGN", F::Same, "n"},
    PgBuiltin{"SQRT", F::Same, "n"},

    // Text: an empty result is Null, and Oracle's positions count from either end.
    PgBuiltin{"ORA_CONCAT", F::Printed},
    PgBuiltin{"CONCAT", F::Printed},
    PgBuiltin{"SUBSTR", F::Ours, "tnn"},
    PgBuiltin{"UPPER", F::Same, "t"},
    PgBuiltin{"LOWER", F::Same, "t"},
    PgBuiltin{"INITCAP", F::Same, "t"},
    PgBuiltin{"LPAD", F::Ours, "tnt"},
    PgBuiltin{"RPAD", F::Ours, "tnt"},
    PgBuiltin{"LTRIM", F::SameOrNull, "tt"},
    PgBuiltin{"RTRIM", F::SameOrNull, "tt"},
    PgBuiltin{"ORA_TRIM", F::Ours, "?tt", "TRIM"},
    PgBuiltin{"REPLACE", F::Ours, "ttt"},
    PgBuiltin{"TRANSLATE", F::SameOrNull, "ttt"},
    PgBuiltin{"CHR", F::Ours, "n"},
    // orafce's INSTR counts from the end for a negative start, as Oracle does.
    PgBuiltin{"INSTR", F::Ours, "ttnn"},
    PgBuiltin{"GREATEST", F::Printed},
    PgBuiltin{"LEAST", F::Printed},
    PgBuiltin{"LENGTH", F::Same, "t"},
    PgBuiltin{"ASCII", F::Same, "t"},
    PgBuiltin{"LENGTHB", F::Same, "t", "OCTET_LENGTH"},

    // Dates: DATE is timestamp(0) on the server; the months' arithmetic is ours.
    PgBuiltin{"ADD_MONTHS", F::Ours, "dn"},
    PgBuiltin{"LAST_DAY", F::Ours, "d"},
    PgBuiltin{"MONTHS_BETWEEN", F::Ours, "dd"},

    // Group functions and rows.
    PgBuiltin{"SUM", F::Same, "n"},
    PgBuiltin{"AVG", F::Same, "n"},
    PgBuiltin{"LISTAGG", F::Printed},
    PgBuiltin{"COUNT", F::Same},
    PgBuiltin{"MIN", F::Same},
    PgBuiltin{"MAX", F::Same},
    PgBuiltin{"STDDEV", F::Same},
    PgBuiltin{"VARIANCE", F::Same},
    PgBuiltin{"ROW_NUMBER", F::Same},
    PgBuiltin{"RANK", F::Same},
    PgBuiltin{"DENSE_RANK", F::Same},
    PgBuiltin{"NTILE", F::Same},
    PgBuiltin{"LAG", F::Same},
    PgBuiltin{"LEAD", F::Same},
    PgBuiltin{"FIRST_VALUE", F::Same},
    PgBuiltin{"LAST_VALUE", F::Same},
};

}  // namespace

const PgBuiltin* findPgBuiltin(std::string_view upperName) {
    static const auto byName = [] {
        std::unordered_map<std::string_view, const PgBuiltin*> map;
        for (const PgBuiltin& b : kPgBuiltins) {
            // Keyed as the table of built-ins is: every row names one of its functions.
            assert(findBuiltin(b.name) && "a server form of a function the dialect lacks");
            const bool added = map.emplace(b.name, &b).second;
            assert(added && "a function has two server forms");
            (void)added;
        }
        return map;
    }();
    const auto found = byName.find(upperName);
    return found == byName.end() ? nullptr : found->second;
}

}  // namespace kavro::engine::dialect
