// The printer's part for a group function's KEEP (DENSE_RANK FIRST | LAST ORDER BY ...).
#include "dialect/values/ora_codes.h"
#include "kavro/engine.h"
#include "printer.h"
#include "unbuilt.h"

namespace kavro::engine::dialect {

using namespace ast;

// ORA_KEEP(function, value, 'FIRST' | 'LAST', key, order, ...).
std::string Printer::keepCall(const Expr& e) const {
    // The name is read before the check below, so `e.names` must hold at least one part.
    const std::string& name = e.names.front().text;
    const bool known =
        name == "MIN" || name == "MAX" || name == "SUM" || name == "AVG" || name == "COUNT";
    // KEEP is printed only for these five functions under a one-part name, and never with DISTINCT
    // or OVER.
    if (!known || e.names.size() != 1 || e.distinct || e.window) {
        throw unimplementedFeature("KEEP beside " + name +
                                   (e.distinct ? " DISTINCT"
                                    : e.window ? " OVER"
                                               : ""));
    }
    // COUNT(*) passes; otherwise exactly one argument, so MAX(a, b) KEEP raises.
    if (!e.starArgument && e.args.size() != 1) {
        throw ora::error(ora::Code::ArgumentCount);
    }
    // A star argument is sent as the value 1, so each row counts once.
    std::string out = "ORA_KEEP(" + quoteLiteral(name) + ", " +
                      (e.starArgument ? std::string("1") : expr(*e.args[0])) + ", " +
                      quoteLiteral(e.keepLast ? "LAST" : "FIRST");
    // Each sort key is followed by its direction literal, in ORDER BY order, so two keys add four
    // arguments.
    for (const OrderItem& item : e.keep->order) {
        out += ", " + expr(*item.expr) + ", " + orderLiteral(item);
    }
    return out + ")";
}

}  // namespace kavro::engine::dialect
