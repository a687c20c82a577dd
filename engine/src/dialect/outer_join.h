// Oracle's (+) outer joins of one query block, rewritten as SQLite LEFT JOINs.
#pragma once

#include "ast.h"

namespace kavro::engine::dialect {

// Each top-level WHERE conjunct that marks columns of one table with (+) moves into the ON clause
// of a LEFT JOIN of that table; the joined tables follow the others in an order that lets each ON
// clause see the tables it names. Raises Oracle's errors for what Oracle forbids: (+) under OR or
// IN (ORA-01719), one conjunct marking two tables (ORA-01468), two tables outer-joined to each
// other (ORA-01416), (+) beside ANSI joins (ORA-25156).
void rewriteOuterJoins(ast::SelectCore& core);

}  // namespace kavro::engine::dialect
