// A stored routine's call as the translator settles it once the name is known to be one: what a
// server must be told of its parameters, and the error of a call with the wrong arguments.
#pragma once

#include <string>
#include <string_view>

#include "ast.h"
#include "kavro/engine.h"
#include "name_lookup.h"

namespace kavro::engine::dialect {

// PLS-00306 (inside ORA-06550) for a call of `routine` (its full name) with the wrong number of
// arguments, as a call in SQL and in a block both report it.
Error wrongArgumentCount(std::string_view routine);

// Where the lookup gives the routine's parameter kinds (a server), keeps them on the call and
// checks the number of its arguments; elsewhere does nothing.
void settleRoutineCall(ast::Expr& call, const NameLookup& names);

}  // namespace kavro::engine::dialect
