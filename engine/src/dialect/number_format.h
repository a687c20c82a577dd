// TO_CHAR(number, picture) with Oracle's number format models: 9, 0, '.', ',', D, G, FM, S
// (leading or trailing) and MI. Decimal and group characters are '.' and ','.
#pragma once

#include <string>
#include <string_view>

#include "number_text.h"

namespace kavro::engine::dialect {

// Throws ORA-01481 for a picture it does not know. A value too wide for the picture gives '#'s.
std::string formatNumber(const Decimal& value, std::string_view picture);

}  // namespace kavro::engine::dialect
