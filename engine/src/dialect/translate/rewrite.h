// Settles what the parser cannot know alone: which dotted names are stored routines (looked up
// in the catalogue, unless they name a table of the query) and the (+) outer joins of every
// query block.
#pragma once

#include "ast.h"
#include "dialect/values/ora_codes.h"
#include "name_lookup.h"

namespace kavro::engine::dialect {

void rewriteQuery(ast::Select& select, const NameLookup& names);
void rewriteDml(ast::Dml& dml, const NameLookup& names);
// Puts the arguments of a routine call written by name (p => v) in the routine's order, from its
// parameters in the catalogue; a name it does not have, a missing or a repeated one fail with
// `code` (ORA-06553 in SQL, ORA-06550 in a block) and Oracle's PLS error.
void resolveNamedArguments(ast::Expr& call, const NameLookup& names, ora::Code code);
// An expression outside any query (a routine argument in a block).
void rewriteExpression(ast::ExprPtr& expr, const NameLookup& names);

}  // namespace kavro::engine::dialect
