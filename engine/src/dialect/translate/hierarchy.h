// Oracle's trees of rows (START WITH / CONNECT BY) on SQLite's recursive WITH. Runs after the
// typer: a block with CONNECT BY becomes a block over two WITH tables of its own, the rows it
// reads (a view, so the tables' indexes serve each step) and the tree, walked depth first with
// siblings in ORDER SIBLINGS BY order.
#pragma once

#include <vector>

#include "ast.h"
#include "tokenizer.h"

namespace kavro::engine::dialect {

// Rewrites every block of `select` (and of its subqueries) that has CONNECT BY. `tokens` are
// those the tree was parsed from (for the headings of unnamed select items).
void rewriteHierarchies(ast::Select& select, const std::vector<Token>& tokens);

}  // namespace kavro::engine::dialect
