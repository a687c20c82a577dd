// Settles what the parser cannot know alone: which dotted names are stored routines (looked up
// in the catalogue, unless they name a table of the query) and the (+) outer joins of every
// query block.
#pragma once

#include "ast.h"
#include "translator.h"

namespace kavro::engine::dialect {

void rewriteQuery(ast::Select& select, const RoutineLookup& isRoutine);
void rewriteDml(ast::Dml& dml, const RoutineLookup& isRoutine);
// An expression outside any query (a routine argument in a block).
void rewriteExpression(ast::ExprPtr& expr, const RoutineLookup& isRoutine);

}  // namespace kavro::engine::dialect
