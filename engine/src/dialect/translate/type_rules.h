// The rules of Oracle's implicit conversions between its types, as changes to the parsed tree:
// which side of a comparison converts, what a built-in's result is, how a value becomes text.
#pragma once

#include <optional>
#include <string>

#include "ast.h"
#include "kavro/engine.h"
#include "sql_types.h"

namespace kavro::engine::dialect {

// A type a value has (not Unknown, not the Null literal).
bool known(SqlType t);

// ORA-00932 for a value of type `got` where `expected` is wanted.
Error inconsistent(SqlType expected, SqlType got);

// Wraps `e` in a call of `function`.
void wrap(ast::ExprPtr& e, const char* function);

ast::ExprPtr literal(ast::ExprKind kind, std::string text);
// A number literal, or Null for nullopt.
ast::ExprPtr numberOrNull(const std::optional<int>& n);

// Converts `e` of type `from` to `to` where Oracle converts implicitly (text to a number or a
// date, a date to text; a bind of unknown type as if it were text); gives the type it has then.
// ORA-00932 where Oracle refuses (numbers and dates).
SqlType convert(ast::ExprPtr& e, SqlType from, SqlType to);

// A date where text is wanted is shown in the session's date format.
void asText(ast::ExprPtr& e, SqlType type);

bool isComparison(const std::string& op);

}  // namespace kavro::engine::dialect
