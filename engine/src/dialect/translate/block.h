// Anonymous PL/SQL blocks: BEGIN step; step; ... END; where each step calls a stored routine or
// runs one DML statement. Nothing else of PL/SQL is taken.
#pragma once

#include <vector>

#include "name_lookup.h"
#include "tokenizer.h"
#include "translation.h"

namespace kavro::engine::dialect {

Translation translateBlock(const std::vector<Token>& tokens, const NameLookup& names);

}  // namespace kavro::engine::dialect
