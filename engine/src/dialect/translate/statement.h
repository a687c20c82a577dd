// Translation of one plain statement (query, DML, DDL, COMMIT / ROLLBACK) from a range of tokens;
// blocks use it for their DML steps, sharing one ParamTable.
#pragma once

#include <cstddef>
#include <vector>

#include "name_lookup.h"
#include "param_table.h"
#include "target.h"
#include "tokenizer.h"
#include "translation.h"

namespace kavro::engine::dialect {

// Translates tokens[begin, end), which hold one statement without its ';'. `parameters` of the
// result are filled from `params` as they stand when it returns.
Translation translateStatement(const std::vector<Token>& tokens, std::size_t begin, std::size_t end,
                               const NameLookup& names, ParamTable& params,
                               Target target = Target::Sqlite);

}  // namespace kavro::engine::dialect
