// Oracle's ROWNUM: the number of a row among those that passed the block's WHERE, given before
// ORDER BY sorts them.
#pragma once

#include "ast.h"

namespace kavro::engine::dialect {

bool isRownum(const ast::Expr& e);
// Whether the expression reads ROWNUM outside its subqueries.
bool mentionsRownum(const ast::Expr& e);

// Moves the top-level WHERE conditions `ROWNUM op value` (and ROWNUM BETWEEN a AND b) into the
// block's row limit. Any other use of ROWNUM in WHERE is refused with ORA-00900 naming it.
void rewriteRownum(ast::SelectCore& core);

}  // namespace kavro::engine::dialect
