// Oracle's reserved words and the few other keywords that end a name where an alias could follow.
#pragma once

#include <string_view>

namespace kavro::engine::dialect {

// A reserved word of Oracle SQL (upper-cased): never an unquoted name.
bool isReservedWord(std::string_view upper);

// True when an unquoted word may stand as an alias after a select item or a table.
bool canBeAlias(std::string_view upper);

}  // namespace kavro::engine::dialect
