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
    PgBuiltin{"NVL", F::Same, "COALESCE"},
    PgBuiltin{"NVL2", F::Printed},
    PgBuiltin{"DECODE", F::Printed},
    PgBuiltin{"COALESCE", F::Same},
    PgBuiltin{"NULLIF", F::Same},
    PgBuiltin{"TO_CHAR", F::Ours},
    PgBuiltin{"TO_DATE", F::Ours},
    PgBuiltin{"TO_NUMBER", F::Ours},
    PgBuiltin{"ORA_DATE_TEXT", F::Ours, "DATE_TEXT"},
    PgBuiltin{"ORA_TEXT_TO_DATE", F::Ours, "TEXT_TO_DATE"},
    PgBuiltin{"ORA_STORE_NUMBER", F::Ours, "STORE_NUMBER"},
    PgBuiltin{"ORA_STORE_TEXT", F::Ours, "STORE_TEXT"},
    PgBuiltin{"ORA_STORE_DATE", F::Ours, "STORE_DATE"},
    PgBuiltin{"ORA_CAST_TEXT", F::Ours, "CAST_TEXT"},
    PgBuiltin{"ORA_NEXTVAL", F::Printed},
    PgBuiltin{"ORA_CURRVAL", F::Printed},
    PgBuiltin{"ORA_ROWNUM_LIMIT", F::Printed},

    // Numbers: PostgreSQL's numeric rounds half away from zero as Oracle does; MOD by zero and
    // the integer arguments are ours.
    PgBuiltin{"ORA_DATE_ADD", F::Printed},
    PgBuiltin{"ORA_DATE_SUB", F::Printed},
    PgBuiltin{"ORA_DAYS_BETWEEN", F::Printed},
    PgBuiltin{"ROUND", F::Printed},
    PgBuiltin{"TRUNC", F::Printed},
    PgBuiltin{"MOD", F::Ours},
    PgBuiltin{"BITAND", F::Ours},
    PgBuiltin{"ABS", F::Same},
    PgBuiltin{"CEIL", F::Same},
    PgBuiltin{"FLOOR", F::Same},
    PgBuiltin{"POWER", F::Same},
    PgBuiltin{"SIGN", F::Same},
    PgBuiltin{"SQRT", F::Same},

    // Text: an empty result is Null, and Oracle's positions count from either end.
    PgBuiltin{"ORA_CONCAT", F::Printed},
    PgBuiltin{"CONCAT", F::Printed},
    PgBuiltin{"SUBSTR", F::Ours},
    PgBuiltin{"UPPER", F::Same},
    PgBuiltin{"LOWER", F::Same},
    PgBuiltin{"INITCAP", F::Same},
    PgBuiltin{"LPAD", F::Ours},
    PgBuiltin{"RPAD", F::Ours},
    PgBuiltin{"LTRIM", F::SameOrNull},
    PgBuiltin{"RTRIM", F::SameOrNull},
    PgBuiltin{"ORA_TRIM", F::Ours, "TRIM"},
    PgBuiltin{"REPLACE", F::Ours},
    PgBuiltin{"TRANSLATE", F::SameOrNull},
    PgBuiltin{"CHR", F::Ours},
    // orafce's INSTR counts from the end for a negative start, as Oracle does.
    PgBuiltin{"INSTR", F::Ours},
    PgBuiltin{"GREATEST", F::Printed},
    PgBuiltin{"LEAST", F::Printed},
    PgBuiltin{"LENGTH", F::Same},
    PgBuiltin{"ASCII", F::Same},
    PgBuiltin{"LENGTHB", F::Same, "OCTET_LENGTH"},

    // Dates: DATE is timestamp(0) on the server; the months' arithmetic is ours.
    PgBuiltin{"ADD_MONTHS", F::Ours},
    PgBuiltin{"LAST_DAY", F::Ours},
    PgBuiltin{"MONTHS_BETWEEN", F::Ours},

    // Group functions and rows.
    PgBuiltin{"SUM", F::Same},
    PgBuiltin{"AVG", F::Same},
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
