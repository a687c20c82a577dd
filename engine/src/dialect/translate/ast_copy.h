// Copies of parsed expressions, for the rewrites that read one condition in two places.
#pragma once

#include "ast.h"

namespace kavro::engine::dialect::ast {

// A deep copy of `e` and its arguments; nullptr when a node of it holds a subquery, a window,
// WITHIN GROUP or KEEP (query parts, which are not copied).
ExprPtr copyExpr(const Expr& e);

}  // namespace kavro::engine::dialect::ast
