// A WHERE or ON condition as its list of AND-ed parts, and back.
#pragma once

#include <vector>

#include "ast.h"

namespace kavro::engine::dialect {

// Appends the top-level AND conjuncts of `e` to `out`, nested ANDs flattened.
void splitConjuncts(ast::ExprPtr e, std::vector<ast::ExprPtr>& out);
// The AND of `conjuncts`: null for none, the one itself for one.
ast::ExprPtr joinConjuncts(std::vector<ast::ExprPtr> conjuncts);

}  // namespace kavro::engine::dialect
