#include "outer_join.h"

#include <algorithm>
#include <set>

#include "conjuncts.h"
#include "dialect/values/ora_codes.h"
#include "kavro/engine.h"
#include "name_lookup.h"
#include "names_text.h"
#include "scope.h"

namespace kavro::engine::dialect {

using namespace ast;

namespace {

// What one conjunct says about outer joins: the columns it marks and the columns it reads.
struct ConjunctColumns {
    std::vector<const Expr*> marked;
    std::vector<const Expr*> plain;
    bool subquery = false;
};

// Walks one conjunct (subqueries are their own blocks and were rewritten already).
void collect(const Expr& e, bool underOrOrIn, ConjunctColumns& out) {
    if (e.subquery) {
        out.subquery = true;
    }
    if (e.kind == ExprKind::Column) {
        if (e.outerJoin) {
            if (underOrOrIn) {
                throw ora::error(ora::Code::OuterJoinInOrOrIn);
            }
            out.marked.push_back(&e);
        } else {
            out.plain.push_back(&e);
        }
        return;
    }
    const bool forbidden = underOrOrIn || e.kind == ExprKind::Or || e.kind == ExprKind::In;
    for (const auto& arg : e.args) {
        collect(*arg, forbidden, out);
    }
    if (e.window) {
        for (const auto& p : e.window->partition) {
            collect(*p, forbidden, out);
        }
        for (const auto& o : e.window->order) {
            collect(*o.expr, forbidden, out);
        }
    }
}

void clearMarks(Expr& e) {
    e.outerJoin = false;
    for (auto& arg : e.args) {
        clearMarks(*arg);
    }
}

std::vector<Name> qualifierOf(const Expr& column) {
    return std::vector<Name>(column.names.begin(), column.names.end() - 1);
}

// The columns each FROM item offers, learned only when a column without its table asks.
class FromColumns {
  public:
    FromColumns(const std::vector<FromItem>& from, const TableColumns& columnsOf)
        : from_(from), columnsOf_(columnsOf) {}

    // The items that have a column so named; `complete` is false when some item's columns are
    // unknown.
    std::vector<int> owners(const Name& column, bool& complete) {
        learn();
        std::vector<int> found;
        complete = true;
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            if (!columns_[i]) {
                complete = false;
                continue;
            }
            for (const auto& name : *columns_[i]) {
                if (name == column.text) {
                    found.push_back(static_cast<int>(i));
                    break;
                }
            }
        }
        return found;
    }

  private:
    void learn() {
        if (!columns_.empty()) {
            return;
        }
        for (const auto& item : from_) {
            columns_.push_back(columnsOf(item.table));
        }
    }

    std::optional<std::vector<std::string>> columnsOf(const TableRef& ref) const {
        std::vector<std::string> names;
        if (ref.subquery) {
            // An inline view offers its select items' names; a * hides them.
            for (const auto& item : ref.subquery->cores.front().items) {
                if (item.star) {
                    return std::nullopt;
                }
                if (item.alias) {
                    names.push_back(item.alias->text);
                } else if (item.expr->kind == ExprKind::Column) {
                    names.push_back(item.expr->names.back().text);
                }
            }
            return names;
        }
        if (!columnsOf_) {
            return std::nullopt;
        }
        const std::string schema = ref.name.size() == 2 ? ref.name.front().text : std::string();
        const auto columns = columnsOf_(schema, ref.name.back().text);
        if (!columns) {
            return std::nullopt;
        }
        for (const auto& column : *columns) {
            names.push_back(column.name);
        }
        return names;
    }

    const std::vector<FromItem>& from_;
    const TableColumns& columnsOf_;
    std::vector<std::optional<std::vector<std::string>>> columns_;
};

// The FROM item that a column written without its table belongs to, as Oracle resolves it:
// ORA-00918 when several have it; -1 when none of those whose columns are known has it.
int ownerOf(const Expr& column, FromColumns& columns, bool& complete) {
    const std::vector<int> owners = columns.owners(column.names.front(), complete);
    if (owners.size() > 1) {
        throw ora::error(ora::Code::AmbiguousColumn);
    }
    return owners.empty() ? -1 : owners.front();
}

// The FROM item that a marked column belongs to.
int markedTable(const Expr& column, const Scope& tables, std::size_t tableCount,
                FromColumns& columns) {
    if (column.names.size() == 1) {
        if (tableCount == 1) {
            return 0;
        }
        bool complete = false;
        const int owner = ownerOf(column, columns, complete);
        if (owner >= 0) {
            return owner;
        }
        if (complete) {
            throw ora::about(ora::Code::InvalidIdentifier, quotedName(column.names));
        }
        throw ora::detailed(ora::Code::InvalidIdentifier,
                            quotedName(column.names) +
                                " (the table of a column marked with (+) could not be told; name "
                                "its table)");
    }
    const int index = tables.find(qualifierOf(column));
    if (index < 0) {
        throw ora::about(ora::Code::InvalidIdentifier, quotedName(column.names));
    }
    return index;
}

// SELECT * lists the columns in the order of the FROM clause, which the joins reorder: each
// table's columns are asked for by name, in the original order.
void keepStarOrder(SelectCore& core) {
    std::vector<SelectItem> items;
    for (auto& item : core.items) {
        if (!item.star || !item.starQualifier.empty()) {
            items.push_back(std::move(item));
            continue;
        }
        for (std::size_t t = 0; t < core.from.size(); ++t) {
            TableRef& ref = core.from[t].table;
            if (!ref.alias && ref.subquery) {  // an inline view needs a name to be asked by
                ref.alias = Name{"KAVRO_VIEW_" + std::to_string(t + 1), true};
            }
            SelectItem star;
            star.star = true;
            // SQLite asks by table name alone (no schema) where there is no alias.
            star.starQualifier = {ref.alias ? *ref.alias : ref.name.back()};
            items.push_back(std::move(star));
        }
    }
    core.items = std::move(items);
}

// Outer tables in an order where each follows the outer tables its ON clause reads; original
// order among the free ones.
std::vector<int> joinOrder(const std::vector<int>& outer,
                           const std::vector<std::set<int>>& dependsOn) {
    std::vector<int> order;
    std::set<int> placed;
    while (order.size() < outer.size()) {
        bool progress = false;
        for (int t : outer) {
            if (placed.count(t)) {
                continue;
            }
            bool ready = true;
            for (int d : dependsOn[t]) {
                const bool isOuter = std::find(outer.begin(), outer.end(), d) != outer.end();
                ready = ready && (!isOuter || placed.count(d));
            }
            if (ready) {
                order.push_back(t);
                placed.insert(t);
                progress = true;
            }
        }
        if (!progress) {
            throw ora::error(ora::Code::TwoTablesOuterJoined);
        }
    }
    return order;
}

}  // namespace

void rewriteOuterJoins(SelectCore& core, const TableColumns& columnsOf) {
    if (!core.where) {
        return;
    }
    std::vector<ExprPtr> conjuncts;
    splitConjuncts(std::move(core.where), conjuncts);

    std::vector<ConjunctColumns> columns(conjuncts.size());
    bool anyMarked = false;
    for (std::size_t i = 0; i < conjuncts.size(); ++i) {
        collect(*conjuncts[i], false, columns[i]);
        anyMarked = anyMarked || !columns[i].marked.empty();
    }
    if (!anyMarked) {
        core.where = joinConjuncts(std::move(conjuncts));
        return;
    }
    Scope tables;
    for (const auto& item : core.from) {
        if (!item.joins.empty()) {
            throw ora::error(ora::Code::OldStyleWithAnsiJoin);
        }
        tables.add(scopeEntry(item.table));
    }
    const std::size_t tableCount = core.from.size();
    FromColumns fromColumns(core.from, columnsOf);

    // Which table each marked conjunct joins, and which tables its ON clause reads.
    std::vector<std::vector<ExprPtr>> onClause(tableCount);
    std::vector<std::set<int>> dependsOn(tableCount);
    std::vector<ExprPtr> remaining;
    for (std::size_t i = 0; i < conjuncts.size(); ++i) {
        if (columns[i].marked.empty()) {
            remaining.push_back(std::move(conjuncts[i]));
            continue;
        }
        if (columns[i].subquery) {
            throw ora::error(ora::Code::OuterJoinToSubquery);
        }
        std::set<int> marked;
        for (const Expr* column : columns[i].marked) {
            marked.insert(markedTable(*column, tables, tableCount, fromColumns));
        }
        if (marked.size() > 1) {
            throw ora::error(ora::Code::OneOuterJoinedTable);
        }
        const int joined = *marked.begin();
        for (const Expr* column : columns[i].plain) {
            bool complete = true;
            const int read = column->names.size() > 1 ? tables.find(qualifierOf(*column))
                             : tableCount > 1         ? ownerOf(*column, fromColumns, complete)
                                                      : 0;
            if (read >= 0 && read != joined) {
                dependsOn[joined].insert(read);
            }
        }
        clearMarks(*conjuncts[i]);
        onClause[joined].push_back(std::move(conjuncts[i]));
    }

    std::vector<int> outer;
    std::vector<int> inner;
    for (std::size_t t = 0; t < tableCount; ++t) {
        (onClause[t].empty() ? inner : outer).push_back(static_cast<int>(t));
    }
    std::vector<int> order = joinOrder(outer, dependsOn);
    if (inner.empty()) {
        // Every table is marked: the first one to join has nothing to join to, so its
        // conditions simply filter it (as in Oracle).
        const int first = order.front();
        order.erase(order.begin());
        inner.push_back(first);
        for (auto& c : onClause[first]) {
            remaining.push_back(std::move(c));
        }
    }

    keepStarOrder(core);
    std::vector<FromItem> from;
    for (int t : inner) {
        from.push_back(std::move(core.from[t]));
    }
    for (int t : order) {
        Join join;
        join.keyword = "LEFT JOIN";
        join.table = std::move(core.from[t].table);
        join.on = joinConjuncts(std::move(onClause[t]));
        from.back().joins.push_back(std::move(join));
    }
    core.from = std::move(from);
    core.where = joinConjuncts(std::move(remaining));
}

}  // namespace kavro::engine::dialect
