#include "semantic_checks.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialect/values/builtins.h"
#include "dialect/values/ora_codes.h"
#include "kavro/engine.h"
#include "scope.h"

namespace kavro::engine::dialect {

using namespace ast;

namespace {

bool isGroupFunctionName(std::string_view name) {
    const Builtin* builtin = findBuiltin(name);
    return builtin && builtin->kind == BuiltinKind::Aggregate;
}

// t.x, s.t.x and x name the same column as far as the statement tells: the parts both have,
// counted from the column's end, must agree.
bool sameNames(const std::vector<Name>& a, const std::vector<Name>& b) {
    if (a.empty() || b.empty()) {
        return a.empty() && b.empty();
    }
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 1; i <= common; ++i) {
        if (!sameName(a[a.size() - i], b[b.size() - i])) {
            return false;
        }
    }
    return true;
}

class GroupingCheck {
  public:
    explicit GroupingCheck(const SelectCore& core) : core_(core) {
        for (const auto& item : core.from) {
            tables_.add(scopeEntry(item.table));
            for (const auto& join : item.joins) {
                tables_.add(scopeEntry(join.table));
            }
        }
    }

    // Throws unless `e` can be computed once per group.
    void require(const Expr& e) const {
        for (const auto& g : core_.groupBy) {
            if (sameExpr(e, *g)) {
                return;
            }
        }
        if (isAggregateCall(e)) {
            return;
        }
        if (e.kind == ExprKind::Column) {
            if (e.names.size() > 1 && tables_.find({e.names.begin(), e.names.end() - 1}) < 0) {
                return;  // a column of an outer block: one value per group
            }
            throw groupingError(core_);
        }
        if (e.kind == ExprKind::Subquery || e.kind == ExprKind::Exists) {
            return;
        }
        for (const auto& arg : e.args) {
            require(*arg);
        }
        if (e.window) {
            for (const auto& p : e.window->partition) {
                require(*p);
            }
            for (const auto& o : e.window->order) {
                require(*o.expr);
            }
        }
    }

  private:
    const SelectCore& core_;
    Scope tables_;
};

bool isAliasOf(const Expr& e, const SelectCore& core) {
    if (e.kind != ExprKind::Column || e.names.size() != 1) {
        return false;
    }
    for (const auto& item : core.items) {
        if (item.alias && sameName(*item.alias, e.names.front())) {
            return true;
        }
    }
    return false;
}

bool readsAlias(const Expr& e, const SelectCore& core) {
    if (isAliasOf(e, core)) {
        return true;
    }
    return std::any_of(e.args.begin(), e.args.end(),
                       [&](const ExprPtr& arg) { return readsAlias(*arg, core); });
}

bool isDual(const SelectCore& core) {
    if (core.from.size() != 1 || !core.from.front().joins.empty()) {
        return false;
    }
    const auto& name = core.from.front().table.name;
    return !name.empty() && name.back().text == "DUAL" &&
           (name.size() == 1 || name.front().text == "SYS");
}

// The names an inline view gives more than once (aliases and plain columns).
std::vector<std::string> repeatedNames(const Select& view) {
    std::vector<std::string> seen;
    std::vector<std::string> repeated;
    for (const auto& item : view.cores.front().items) {
        const Name* name = item.alias ? &*item.alias
                           : item.expr && item.expr->kind == ExprKind::Column
                               ? &item.expr->names.back()
                               : nullptr;
        if (!name) {
            continue;
        }
        if (std::find(seen.begin(), seen.end(), name->text) != seen.end()) {
            repeated.push_back(name->text);
        }
        seen.push_back(name->text);
    }
    return repeated;
}

// Throws ORA-00918 where `e` reads one of `names` of the view known as `alias` (or unqualified).
void requireUnique(const Expr& e, const std::vector<std::string>& names,
                   const std::optional<Name>& alias) {
    if (e.kind == ExprKind::Column) {
        const bool qualifiedByView =
            e.names.size() == 2 && alias && sameName(e.names.front(), *alias);
        if ((e.names.size() == 1 || qualifiedByView) &&
            std::find(names.begin(), names.end(), e.names.back().text) != names.end()) {
            throw ora::error(ora::Code::AmbiguousColumn);
        }
        return;
    }
    for (const auto& arg : e.args) {
        requireUnique(*arg, names, alias);
    }
}

void requireUniqueIn(const SelectCore& core, const std::vector<OrderItem>* orderBy,
                     const TableRef& view) {
    const std::vector<std::string> names = repeatedNames(*view.subquery);
    if (names.empty()) {
        return;
    }
    const auto check = [&](const ExprPtr& e) {
        if (e) {
            requireUnique(*e, names, view.alias);
        }
    };
    for (const auto& item : core.items) {
        const bool starOfView = item.star && (item.starQualifier.empty() ||
                                              (view.alias && item.starQualifier.size() == 1 &&
                                               sameName(item.starQualifier.front(), *view.alias)));
        if (starOfView) {
            throw ora::error(ora::Code::AmbiguousColumn);
        }
        check(item.expr);
    }
    check(core.where);
    for (const auto& g : core.groupBy) {
        check(g);
    }
    check(core.having);
    for (const auto& item : core.from) {
        for (const auto& join : item.joins) {
            check(join.on);
        }
    }
    if (orderBy) {
        for (const auto& item : *orderBy) {
            check(item.expr);
        }
    }
}

}  // namespace

bool isAggregateCall(const Expr& e) {
    return e.kind == ExprKind::Function && !e.window && e.names.size() == 1 &&
           isGroupFunctionName(e.names.front().text);
}

bool containsAggregate(const Expr& e) {
    if (isAggregateCall(e)) {
        return true;
    }
    for (const auto& arg : e.args) {
        if (containsAggregate(*arg)) {
            return true;
        }
    }
    return false;
}

bool sameExpr(const Expr& a, const Expr& b) {
    if (a.kind != b.kind || a.text != b.text || a.param != b.param || a.outerJoin != b.outerJoin ||
        a.negated != b.negated || a.distinct != b.distinct || a.starArgument != b.starArgument ||
        a.hasOperand != b.hasOperand || a.hasElse != b.hasElse || a.args.size() != b.args.size() ||
        !sameNames(a.names, b.names)) {
        return false;
    }
    // Subqueries and analytic functions are never taken for one another.
    if (a.subquery || b.subquery || a.window || b.window || a.withinGroup || b.withinGroup) {
        return false;
    }
    for (std::size_t i = 0; i < a.args.size(); ++i) {
        if (!sameExpr(*a.args[i], *b.args[i])) {
            return false;
        }
    }
    return true;
}

bool isAggregated(const SelectCore& core) {
    if (!core.groupBy.empty() || (core.having && containsAggregate(*core.having))) {
        return true;
    }
    for (const auto& item : core.items) {
        if (item.expr && containsAggregate(*item.expr)) {
            return true;
        }
    }
    return false;
}

Error groupingError(const SelectCore& core) {
    return core.groupBy.empty() ? ora::error(ora::Code::NotSingleGroup)
                                : ora::error(ora::Code::NotGroupByExpression);
}

bool namesSelectAlias(const SelectCore& core) {
    return std::any_of(core.groupBy.begin(), core.groupBy.end(),
                       [&](const ExprPtr& g) { return readsAlias(*g, core); }) ||
           (core.having && readsAlias(*core.having, core));
}

void checkGrouping(const SelectCore& core, const std::vector<OrderItem>* orderBy) {
    // HAVING alone makes the block one group too.
    if (!isAggregated(core) && !core.having) {
        return;
    }
    const GroupingCheck check(core);
    for (const auto& item : core.items) {
        if (item.star) {
            throw groupingError(core);
        }
        check.require(*item.expr);
    }
    if (core.having) {
        check.require(*core.having);
    }
    if (!orderBy) {
        return;
    }
    for (const auto& item : *orderBy) {
        const Expr& e = *item.expr;
        if (e.kind == ExprKind::Number || isAliasOf(e, core)) {
            continue;  // a select item by position or name
        }
        check.require(e);
    }
}

void checkViewColumns(const SelectCore& core, const std::vector<OrderItem>* orderBy) {
    for (const auto& item : core.from) {
        if (item.table.subquery) {
            requireUniqueIn(core, orderBy, item.table);
        }
        for (const auto& join : item.joins) {
            if (join.table.subquery) {
                requireUniqueIn(core, orderBy, join.table);
            }
        }
    }
}

void checkOrderNames(const SelectCore& core, const std::vector<OrderItem>* orderBy) {
    if (!orderBy) {
        return;
    }
    for (const auto& order : *orderBy) {
        const Expr& e = *order.expr;
        if (e.kind != ExprKind::Column || e.names.size() != 1) {
            continue;
        }
        const Expr* named = nullptr;
        for (const auto& item : core.items) {
            const bool byAlias = item.alias && sameName(*item.alias, e.names.front());
            const bool byColumn = !item.alias && item.expr && item.expr->kind == ExprKind::Column &&
                                  sameName(item.expr->names.back(), e.names.front());
            if (!byAlias && !byColumn) {
                continue;
            }
            if (named && !sameExpr(*named, *item.expr)) {
                throw ora::error(ora::Code::AmbiguousSelectName);
            }
            named = item.expr.get();
        }
    }
}

void checkDistinctOrder(const Select& select) {
    if (select.cores.size() != 1 || !select.cores.front().distinct || select.orderBy.empty()) {
        return;
    }
    const SelectCore& core = select.cores.front();
    bool star = false;
    for (const auto& item : core.items) {
        star = star || item.star;
    }
    for (const auto& order : select.orderBy) {
        const Expr& e = *order.expr;
        if (e.kind == ExprKind::Number || isAliasOf(e, core) ||
            (star && e.kind == ExprKind::Column)) {
            continue;
        }
        bool selected = false;
        for (const auto& item : core.items) {
            selected = selected || (item.expr && sameExpr(e, *item.expr));
        }
        if (!selected) {
            throw ora::error(ora::Code::NotSelectedExpression);
        }
    }
}

bool givesAtMostOneRow(const Select& select) {
    if (select.cores.size() != 1) {
        return false;
    }
    const SelectCore& core = select.cores.front();
    return (core.groupBy.empty() && isAggregated(core)) || (isDual(core) && !core.distinct);
}

}  // namespace kavro::engine::dialect
