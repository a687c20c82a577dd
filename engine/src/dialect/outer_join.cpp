/*
 * Rewrites Oracle's (+) outer-join predicates in one query block into SQLite LEFT JOINs.
 * rewriteOuterJoins splits the WHERE into its top-level conjuncts and uses collect to find the
 * marked and plain columns of each. It maps every marked conjunct to the one table it joins and
 * records which other tables that conjunct reads. joinOrder then orders the joined tables.
 * Unmarked tables stay as FROM items, each joined table becomes a LEFT JOIN hung on the last of
 * them, and the unmarked conjuncts are joined back into the WHERE.
 */
#include "outer_join.h"

#include <algorithm>
#include <set>

#include "kavro/engine.h"
#include "names_text.h"
#include "scope.h"

namespace kavro::engine::dialect {

using namespace ast;

namespace {

// What one conjunct says about outer joins: the columns it marks and the columns it reads.
struct ConjunctColumns {
    // Pointers into the conjunct's own nodes. They stay valid after the conjunct's ExprPtr is
    // moved, because the nodes themselves do not move.
    std::vector<const Expr*> marked;
    // Columns read without (+). Only the qualified ones later add ordering dependencies.
    std::vector<const Expr*> plain;
};

// Walks one conjunct (subqueries are their own blocks and were rewritten already).
void collect(const Expr& e, bool underOrOrIn, ConjunctColumns& out) {
    // Columns are leaves: their marks are recorded and the walk stops here.
    if (e.kind == ExprKind::Column) {
        if (e.outerJoin) {
            if (underOrOrIn) {
                throw Error(1719, "outer join operator (+) not allowed in operand of OR or IN");
            }
            out.marked.push_back(&e);
        } else {
            out.plain.push_back(&e);
        }
        return;
    }
    // Once the walk is under an OR or IN, every column below it counts as forbidden. Example:
    // a.x(+) = 1 OR b.y = 2 reaches the marked column with the flag set and raises ORA-01719.
    const bool forbidden = underOrOrIn || e.kind == ExprKind::Or || e.kind == ExprKind::In;
    for (const auto& arg : e.args) {
        collect(*arg, forbidden, out);
    }
    // Columns in a window's PARTITION BY and ORDER BY are collected like arguments.
    if (e.window) {
        for (const auto& p : e.window->partition) {
            collect(*p, forbidden, out);
        }
        for (const auto& o : e.window->order) {
            collect(*o.expr, forbidden, out);
        }
    }
}

// Drops the (+) flags from the conjunct's argument tree before the conjunct moves into an ON
// clause.
void clearMarks(Expr& e) {
    e.outerJoin = false;
    for (auto& arg : e.args) {
        clearMarks(*arg);
    }
}

// The top-level AND conjuncts of a WHERE clause, nested ANDs flattened.
void splitConjuncts(ExprPtr e, std::vector<ExprPtr>& out) {
    // Takes ownership and flattens nested ANDs. Example: (a AND b) AND c gives [a, b, c].
    if (e->kind == ExprKind::And) {
        for (auto& arg : e->args) {
            splitConjuncts(std::move(arg), out);
        }
        return;
    }
    out.push_back(std::move(e));
}

// The reverse of splitConjuncts: an empty list gives no WHERE (nullptr), one conjunct is returned
// as it is, and more become the arguments of a single flat And.
ExprPtr joinConjuncts(std::vector<ExprPtr> conjuncts) {
    if (conjuncts.empty()) {
        return nullptr;
    }
    if (conjuncts.size() == 1) {
        return std::move(conjuncts.front());
    }
    auto e = std::make_unique<Expr>();
    e->kind = ExprKind::And;
    e->args = std::move(conjuncts);
    return e;
}

std::vector<Name> qualifierOf(const Expr& column) {
    // Every name part but the last. Example: S.T.C gives [S, T]. Requires at least one name part.
    return std::vector<Name>(column.names.begin(), column.names.end() - 1);
}

// The FROM item that a marked column belongs to.
int markedTable(const Expr& column, const Scope& tables, std::size_t tableCount) {
    // An unqualified marked column is accepted only when FROM has exactly one item, which is then
    // index 0.
    if (column.names.size() == 1) {
        if (tableCount == 1) {
            return 0;
        }
        throw Error(904, quotedName(column.names) +
                             ": invalid identifier (a column marked with (+) must name its table)");
    }
    // Scope::find returns a negative index when no FROM item has this qualifier.
    const int index = tables.find(qualifierOf(column));
    if (index < 0) {
        throw Error(904, quotedName(column.names) + ": invalid identifier");
    }
    return index;
}

// Outer tables in an order where each follows the outer tables its ON clause reads; original
// order among the free ones.
std::vector<int> joinOrder(const std::vector<int>& outer,
                           const std::vector<std::set<int>>& dependsOn) {
    // Repeated passes over `outer` in their original order. A table is ready once every outer
    // table it depends on is placed; dependencies on inner tables are ignored, because inner
    // tables come first. A table placed earlier in a pass counts for later tables in the same
    // pass. A pass that places nothing means a cycle, which raises ORA-01416. Example: outer [1,
    // 2] with dependsOn[1] = {2} gives [2, 1] after two passes.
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
            throw Error(1416, "two tables cannot be outer-joined to each other");
        }
    }
    return order;
}

}  // namespace

void rewriteOuterJoins(SelectCore& core) {
    if (!core.where) {
        return;
    }
    std::vector<ExprPtr> conjuncts;
    // core.where is moved out here, so every return path below must set it again.
    splitConjuncts(std::move(core.where), conjuncts);

    std::vector<ConjunctColumns> columns(conjuncts.size());
    bool anyMarked = false;
    for (std::size_t i = 0; i < conjuncts.size(); ++i) {
        collect(*conjuncts[i], false, columns[i]);
        anyMarked = anyMarked || !columns[i].marked.empty();
    }
    // Without marks the WHERE comes back with its ANDs flattened, but its meaning is unchanged.
    if (!anyMarked) {
        core.where = joinConjuncts(std::move(conjuncts));
        return;
    }
    Scope tables;
    for (const auto& item : core.from) {
        // Any ANSI join in FROM forbids (+), so each outer item is known to carry no joins of its
        // own.
        if (!item.joins.empty()) {
            throw Error(25156, "old style outer join (+) cannot be used with ANSI joins");
        }
        // Scope indices match core.from indices, which the index vectors below rely on.
        tables.add(scopeEntry(item.table));
    }
    const std::size_t tableCount = core.from.size();

    // Which table each marked conjunct joins, and which tables its ON clause reads.
    std::vector<std::vector<ExprPtr>> onClause(tableCount);
    std::vector<std::set<int>> dependsOn(tableCount);
    std::vector<ExprPtr> remaining;
    for (std::size_t i = 0; i < conjuncts.size(); ++i) {
        if (columns[i].marked.empty()) {
            remaining.push_back(std::move(conjuncts[i]));
            continue;
        }
        std::set<int> marked;
        for (const Expr* column : columns[i].marked) {
            marked.insert(markedTable(*column, tables, tableCount));
        }
        // A conjunct marking columns of two tables, such as a.x(+) = b.y(+), raises ORA-01468.
        if (marked.size() > 1) {
            throw Error(1468, "a predicate may reference only one outer-joined table");
        }
        const int joined = *marked.begin();
        for (const Expr* column : columns[i].plain) {
            // Only qualified plain columns add dependencies. A qualifier that names no FROM item
            // (read < 0) and the joined table itself are skipped.
            if (column->names.size() > 1) {
                const int read = tables.find(qualifierOf(*column));
                if (read >= 0 && read != joined) {
                    dependsOn[joined].insert(read);
                }
            }
        }
        clearMarks(*conjuncts[i]);
        onClause[joined].push_back(std::move(conjuncts[i]));
    }

    // A table is outer exactly when at least one marked conjunct joins it.
    std::vector<int> outer;
    std::vector<int> inner;
    for (std::size_t t = 0; t < tableCount; ++t) {
        (onClause[t].empty() ? inner : outer).push_back(static_cast<int>(t));
    }
    std::vector<int> order = joinOrder(outer, dependsOn);
    // With every table marked, nothing is left to join onto. Example: FROM a WHERE a.x(+) = 1
    // makes a inner again and moves a.x = 1 into WHERE.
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

    // Inner tables keep their original order. Every LEFT JOIN is appended to the last inner item,
    // in dependency order. Example: FROM a, b, c WHERE a.id = b.id(+) AND b.k = c.k(+) becomes
    // FROM a LEFT JOIN b ON a.id = b.id LEFT JOIN c ON b.k = c.k.
    std::vector<FromItem> from;
    for (int t : inner) {
        from.push_back(std::move(core.from[t]));
    }
    for (int t : order) {
        Join join;
        join.keyword = "LEFT JOIN";
        // Only the table moves, since the ANSI check above already ensured the outer item had no
        // joins.
        join.table = std::move(core.from[t].table);
        join.on = joinConjuncts(std::move(onClause[t]));
        from.back().joins.push_back(std::move(join));
    }
    core.from = std::move(from);
    core.where = joinConjuncts(std::move(remaining));
}

}  // namespace kavro::engine::dialect
