// Oracle's refusals that SQLite would let through with some answer: grouping (ORA-00937,
// ORA-00979) and SELECT DISTINCT ordered by what it does not select (ORA-01791). Also what the
// printer needs to know of a query block's rows.
#pragma once

#include "ast.h"
#include "kavro/engine.h"

namespace kavro::engine::dialect {

// COUNT, SUM, AVG, MIN, MAX, LISTAGG ... called as a group function (not as OVER (...)).
bool isAggregateCall(const ast::Expr& e);
// Whether the expression calls a group function outside its subqueries.
bool containsAggregate(const ast::Expr& e);
// The same expression as Oracle compares select items with GROUP BY items: a column written
// with and without its table is the same column.
bool sameExpr(const ast::Expr& a, const ast::Expr& b);

// Whether the block groups its rows: GROUP BY, or a group function in its select list or HAVING.
bool isAggregated(const ast::SelectCore& core);

// ORA-00979 (with GROUP BY) or ORA-00937 (without) when a select item, HAVING or (for a single
// block) an ORDER BY item reads a column outside a group function that is not grouped by.
void checkGrouping(const ast::SelectCore& core, const std::vector<ast::OrderItem>* orderBy);
// The error checkGrouping gives for the block.
Error groupingError(const ast::SelectCore& core);
// Whether GROUP BY or HAVING reads, outside subqueries, a bare name that is a select-list alias.
bool namesSelectAlias(const ast::SelectCore& core);
// ORA-00918 when the block reads, by * or by name, a column that an inline view of its FROM
// clause gives twice.
void checkViewColumns(const ast::SelectCore& core, const std::vector<ast::OrderItem>* orderBy);
// ORA-00960 when an ORDER BY name is the name of two different select items (two aliases, or an
// alias and a column so named).
void checkOrderNames(const ast::SelectCore& core, const std::vector<ast::OrderItem>* orderBy);
// ORA-01791 when SELECT DISTINCT is ordered by an expression it does not select.
void checkDistinctOrder(const ast::Select& select);

// At most one row whatever the data: one block that groups without GROUP BY, or reads DUAL only.
bool givesAtMostOneRow(const ast::Select& select);

}  // namespace kavro::engine::dialect
