// A stored routine's call printed for the server: SCHEMA.NAME is the function "SCHEMA"."NAME", a
// packaged SCHEMA.PKG.NAME the function "SCHEMA"."PKG.NAME", each argument converted to what its
// parameter takes, as Oracle converts it.
#include <cassert>

#include "dialect/values/pg_builtins.h"
#include "names_text.h"
#include "printer.h"
#include "sql_types.h"

namespace kavro::engine::dialect {

std::string Printer::pgRoutine(const ast::Expr& e) const {
    const std::string name = joinedName(e.names);
    const auto dot = name.find('.');
    assert(dot != std::string::npos && "a stored routine's name names its schema");
    std::string out = quoteName(name.substr(0, dot)) + "." + quoteName(name.substr(dot + 1)) + "(";
    for (std::size_t i = 0; i < e.args.size(); ++i) {
        const ast::Expr& arg = *e.args[i];
        const bool text = i < e.parameterKinds.size() && e.parameterKinds[i] == 't';
        // A value only the bound value types (a bind, a Null) is made text by its own type.
        out +=
            (i ? ", " : "") + (text && arg.type == SqlType::Unknown
                                   ? quoteName(kPgSupportSchema) + ".\"TO_CHAR\"(" + expr(arg) + ")"
                                   : pgArgument(arg, e.parameterKinds, i));
    }
    return out + ")";
}

}  // namespace kavro::engine::dialect
