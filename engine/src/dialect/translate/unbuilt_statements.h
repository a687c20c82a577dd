// Statements of Oracle's the dialect does not run yet: refused with ORA-03001 naming what is
// missing, before the parser would give a code that says something else.
#pragma once

#include <cstddef>
#include <vector>

#include "tokenizer.h"

namespace kavro::engine::dialect {

// Throws for MERGE, INSERT ALL / INSERT FIRST and SELECT ... FOR UPDATE in tokens[begin, end).
void refuseUnbuiltStatement(const std::vector<Token>& tokens, std::size_t begin, std::size_t end);

}  // namespace kavro::engine::dialect
