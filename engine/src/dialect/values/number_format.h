// TO_CHAR(number, picture) with Oracle's number format models: 9, 0, '.', ',', D, G, L, FM, S
// (leading or trailing) and MI. D, G and L print the session's characters; '.' and ',' print
// themselves.
#pragma once

#include <string>
#include <string_view>

#include "decimal_number.h"

namespace kavro::engine::dialect {

// The session's numeric characters (NLS_NUMERIC_CHARACTERS) and currency (NLS_CURRENCY).
struct NumericSymbols {
    char decimal = '.';
    char group = ',';
    std::string currency = "$";
};

// Throws ORA-01481 for a picture it does not know. A value too wide for the picture gives '#'s.
std::string formatNumber(const Decimal& value, std::string_view picture,
                         const NumericSymbols& symbols = {});

}  // namespace kavro::engine::dialect
