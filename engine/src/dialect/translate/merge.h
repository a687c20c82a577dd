// MERGE INTO target USING source ON (condition) WHEN MATCHED THEN UPDATE ... [DELETE WHERE ...]
// WHEN NOT MATCHED THEN INSERT ...: translated into the steps of a several-statement write.
#pragma once

#include <cstddef>
#include <vector>

#include "name_lookup.h"
#include "param_table.h"
#include "tokenizer.h"
#include "translation.h"

namespace kavro::engine::dialect {

// tokens[begin, end) hold the MERGE statement.
Translation translateMerge(const std::vector<Token>& tokens, std::size_t begin, std::size_t end,
                           const NameLookup& names, ParamTable& params);

}  // namespace kavro::engine::dialect
