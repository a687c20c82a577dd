// INSERT ALL / INSERT FIRST: one query's rows into several tables, unconditionally or by WHEN
// conditions, translated into the steps of a several-statement write.
#pragma once

#include <cstddef>
#include <vector>

#include "name_lookup.h"
#include "param_table.h"
#include "tokenizer.h"
#include "translation.h"

namespace kavro::engine::dialect {

// Whether tokens[begin, end) start INSERT ALL or INSERT FIRST.
bool isMultiInsert(const std::vector<Token>& tokens, std::size_t begin, std::size_t end);

Translation translateMultiInsert(const std::vector<Token>& tokens, std::size_t begin,
                                 std::size_t end, const NameLookup& names, ParamTable& params);

}  // namespace kavro::engine::dialect
