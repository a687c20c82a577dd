// Comparisons with ANY, SOME and ALL. Over a list they are the comparisons with each element
// joined by OR (ANY, SOME) or AND (ALL), which is Oracle's rule for Nulls as well. Over a
// subquery, = ANY is IN and <> ALL is NOT IN; the other operators count, in one pass over the
// subquery's rows, how the comparison came out:
//   x > ANY (S)  is  NULLIF(COALESCE((SELECT MAX(CASE WHEN x > q THEN 2
//                                                     WHEN (x > q) IS NULL THEN 1
//                                                     ELSE 0 END) FROM (S) ...), 0), 1) = 2
// true when one row compares true, unknown when none does but one compares unknown, false
// otherwise (no rows: false). ALL takes MIN and 2 for no rows: false when one row compares false,
// unknown when none does but one is unknown, true otherwise.
#include <string>

#include "dialect/values/ora_codes.h"
#include "expr_build.h"
#include "kavro/engine.h"
#include "parser.h"

namespace kavro::engine::dialect {

using namespace ast;
using build::binary;
using build::call;
using build::list;
using build::number;

namespace {

// The name the subquery's one column takes, so the comparison can name it.
constexpr const char* kQuantifiedColumn = "ORA$QUANTIFIED";
constexpr const char* kQuantifiedTable = "ORA$QUANTIFIED_ROWS";

ExprPtr column() {
    auto e = build::node(ExprKind::Column);
    e->names = {Name{kQuantifiedColumn, false}};
    return e;
}

}  // namespace

ExprPtr Parser::quantifiedComparison(const std::string& op, ExprPtr left, std::size_t leftStart,
                                     std::size_t leftEnd) {
    const bool all = acceptWord("ALL");
    if (!all && !acceptWord("ANY")) {
        expectWord("SOME", ora::Code::MissingExpression);
    }
    // Another copy of the left operand, read again from its tokens.
    const auto leftCopy = [&] {
        Parser again(tokens_, leftStart, leftEnd, params_);
        ExprPtr copy = again.additive();
        again.expectEnd();
        return copy;
    };
    expectSymbol("(", ora::Code::MissingLeftParenthesis);
    if (peekWord("SELECT") || peekWord("WITH")) {
        SelectPtr rows = query();
        expectClosing();
        if ((op == "=" && !all) || (op == "<>" && all)) {
            auto in = build::node(ExprKind::In);
            in->negated = all;
            in->args.push_back(std::move(left));
            in->subquery = std::move(rows);
            return in;
        }
        SelectItem& item = rows->cores.front().items.front();
        if (rows->cores.front().items.size() != 1) {
            throw ora::error(ora::Code::TooManyValues);
        }
        if (item.star || left->kind == ExprKind::Tuple) {
            throw ora::detailed(ora::Code::UnimplementedFeature,
                                "ANY / ALL over several columns or SELECT *");
        }
        item.alias = Name{kQuantifiedColumn, false};
        // CASE WHEN x op q THEN 2 WHEN (x op q) IS NULL THEN 1 ELSE 0 END
        auto outcome = build::node(ExprKind::Case);
        outcome->args.push_back(binary(op, std::move(left), column()));
        outcome->args.push_back(number(2));
        auto unknown = build::node(ExprKind::IsNull);
        unknown->args.push_back(binary(op, leftCopy(), column()));
        outcome->args.push_back(std::move(unknown));
        outcome->args.push_back(number(1));
        outcome->hasElse = true;
        outcome->args.push_back(number(0));

        auto inner = std::make_unique<Select>();
        SelectCore core;
        SelectItem summary;
        summary.expr = call(all ? "MIN" : "MAX", list(std::move(outcome)));
        core.items.push_back(std::move(summary));
        FromItem from;
        from.table.subquery = std::move(rows);
        from.table.alias = Name{kQuantifiedTable, false};
        core.from.push_back(std::move(from));
        inner->cores.push_back(std::move(core));
        auto value = build::node(ExprKind::Subquery);
        value->subquery = std::move(inner);
        ExprPtr counted = call("COALESCE", list(std::move(value), number(all ? 2 : 0)));
        return binary("=", call("NULLIF", list(std::move(counted), number(1))), number(2));
    }
    std::vector<ExprPtr> items = expressionList();
    expectClosing();
    auto joined = build::node(all ? ExprKind::And : ExprKind::Or);
    for (std::size_t i = 0; i < items.size(); ++i) {
        joined->args.push_back(
            binary(op, i == 0 ? std::move(left) : leftCopy(), std::move(items[i])));
    }
    if (joined->args.size() == 1) {
        return std::move(joined->args.front());
    }
    return joined;
}

}  // namespace kavro::engine::dialect
