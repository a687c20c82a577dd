// Oracle's (+) outer joins of one query block, rewritten as SQLite LEFT JOINs.
#pragma once

#include "ast.h"
#include "name_lookup.h"

namespace kavro::engine::dialect {

// Each top-level WHERE conjunct that marks columns of one table with (+) moves into the ON clause
// of a LEFT JOIN of that table; the joined tables follow the others in an order that lets each ON
// clause see the tables it names. Raises Oracle's errors for what Oracle forbids: (+) under OR or
// IN (ORA-01719), one conjunct marking two tables (ORA-01468), two tables outer-joined to each
// other (ORA-01416), (+) beside ANSI joins (ORA-25156), (+) against a subquery (ORA-01799). A
// column written without its table belongs to the one FROM item that has it (`columnsOf` tells
// the tables' columns); ORA-00918 when several have it. SELECT * keeps the FROM clause's order.
void rewriteOuterJoins(ast::SelectCore& core, const TableColumns& columnsOf);

}  // namespace kavro::engine::dialect
