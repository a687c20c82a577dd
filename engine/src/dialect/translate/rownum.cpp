#include "rownum.h"

#include "conjuncts.h"
#include "dialect/values/ora_codes.h"
#include "kavro/engine.h"
#include "semantic_checks.h"

namespace kavro::engine::dialect {

using namespace ast;

namespace {

Error unsupported() {
    return ora::detailed(ora::Code::InvalidStatement,
                         "ROWNUM is supported in the select list and in WHERE conditions ROWNUM < "
                         "n, <= n, = n, > n, >= n, <> n or BETWEEN, joined by AND");
}

// A value the limit can be computed from before any row is read.
bool isConstant(const Expr& e) {
    const bool valueKind = e.kind == ExprKind::Number || e.kind == ExprKind::String ||
                           e.kind == ExprKind::Null || e.kind == ExprKind::Param ||
                           e.kind == ExprKind::Unary || e.kind == ExprKind::Binary ||
                           e.kind == ExprKind::Function;
    if (!valueKind || e.window || e.distinct || e.starArgument || e.withinGroup) {
        return false;
    }
    for (const auto& arg : e.args) {
        if (!isConstant(*arg)) {
            return false;
        }
    }
    return true;
}

ExprPtr text(const std::string& value) {
    auto e = std::make_unique<Expr>();
    e->kind = ExprKind::String;
    e->text = value;
    return e;
}

std::string flipped(const std::string& op) {
    if (op == "<") {
        return ">";
    }
    if (op == ">") {
        return "<";
    }
    if (op == "<=") {
        return ">=";
    }
    if (op == ">=") {
        return "<=";
    }
    return op;  // = and <>
}

// Adds the (op, value) pairs of one conjunct to the limit's arguments; false when the conjunct
// does not mention ROWNUM.
bool takeCondition(ExprPtr& conjunct, std::vector<ExprPtr>& limitArgs) {
    if (!mentionsRownum(*conjunct)) {
        return false;
    }
    Expr& e = *conjunct;
    if (e.kind == ExprKind::Binary && e.args.size() == 2) {
        const bool left = isRownum(*e.args[0]);
        ExprPtr& value = left ? e.args[1] : e.args[0];
        const bool comparison = e.text == "=" || e.text == "<>" || e.text == "<" || e.text == ">" ||
                                e.text == "<=" || e.text == ">=";
        if (comparison && (left || isRownum(*e.args[1])) && isConstant(*value)) {
            limitArgs.push_back(text(left ? e.text : flipped(e.text)));
            limitArgs.push_back(std::move(value));
            return true;
        }
    }
    if (e.kind == ExprKind::Between && !e.negated && isRownum(*e.args[0]) &&
        isConstant(*e.args[1]) && isConstant(*e.args[2])) {
        limitArgs.push_back(text(">="));
        limitArgs.push_back(std::move(e.args[1]));
        limitArgs.push_back(text("<="));
        limitArgs.push_back(std::move(e.args[2]));
        return true;
    }
    throw unsupported();
}

bool hasWindow(const Expr& e) {
    if (e.window) {
        return true;
    }
    for (const auto& arg : e.args) {
        if (hasWindow(*arg)) {
            return true;
        }
    }
    return false;
}

bool anyWindow(const SelectCore& core) {
    for (const auto& item : core.items) {
        if (item.expr && hasWindow(*item.expr)) {
            return true;
        }
    }
    return false;
}

// Oracle numbers rows before it groups them, removes duplicates or computes analytic functions,
// where SQLite's LIMIT would count the rows those give. The one table and the WHERE move into an
// inline view of the same name that does the counting.
void limitBeforeGrouping(SelectCore& core) {
    if (core.from.size() != 1 || !core.from.front().joins.empty()) {
        throw ora::detailed(ora::Code::InvalidStatement,
                            "ROWNUM beside GROUP BY, DISTINCT, group or analytic functions is "
                            "supported over one table only");
    }
    TableRef& table = core.from.front().table;
    SelectCore inner;
    SelectItem all;
    all.star = true;
    inner.items.push_back(std::move(all));
    FromItem source;
    source.table.name = table.name;
    source.table.subquery = std::move(table.subquery);
    source.table.alias = table.alias;
    inner.from.push_back(std::move(source));
    inner.where = std::move(core.where);
    inner.rowLimit = std::move(core.rowLimit);
    auto view = std::make_unique<Select>();
    view->cores.push_back(std::move(inner));
    // Columns keep being read as alias.column or table.column.
    if (!table.alias) {
        table.alias = table.name.empty() ? Name{"KAVRO_VIEW_1", true} : table.name.back();
    }
    table.name.clear();
    table.subquery = std::move(view);
}

}  // namespace

bool isRownum(const Expr& e) {
    return e.kind == ExprKind::Column && e.names.size() == 1 && !e.names.front().quoted &&
           e.names.front().text == "ROWNUM";
}

bool mentionsRownum(const Expr& e) {
    if (isRownum(e)) {
        return true;
    }
    for (const auto& arg : e.args) {
        if (mentionsRownum(*arg)) {
            return true;
        }
    }
    return false;  // subqueries number their own rows
}

void rewriteRownum(SelectCore& core) {
    if (!core.where || !mentionsRownum(*core.where)) {
        return;
    }
    std::vector<ExprPtr> conjuncts;
    splitConjuncts(std::move(core.where), conjuncts);
    std::vector<ExprPtr> limitArgs;
    std::vector<ExprPtr> remaining;
    for (auto& conjunct : conjuncts) {
        if (!takeCondition(conjunct, limitArgs)) {
            remaining.push_back(std::move(conjunct));
        }
    }
    auto limit = std::make_unique<Expr>();
    limit->kind = ExprKind::Function;
    limit->names = {Name{"ORA_ROWNUM_LIMIT", false}};
    limit->args = std::move(limitArgs);
    core.rowLimit = std::move(limit);
    core.where = joinConjuncts(std::move(remaining));
    if (core.distinct || isAggregated(core) || anyWindow(core)) {
        limitBeforeGrouping(core);
    }
}

}  // namespace kavro::engine::dialect
