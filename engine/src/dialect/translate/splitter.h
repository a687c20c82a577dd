// Cutting a script into its statements.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kavro::engine::dialect {

// Splits a script into its statements at each ';' outside strings, quoted names and comments.
// Plain statements come without their ';'; an anonymous block (BEGIN ... END;) stays whole, with
// the ';' after END. Text before the first token of a statement (blanks, comments) is left out.
// Malformed text raises the tokenizer's errors (ORA-01756, ...).
std::vector<std::string> splitStatements(std::string_view script);

}  // namespace kavro::engine::dialect
