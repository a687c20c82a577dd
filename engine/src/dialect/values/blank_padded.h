// Oracle's blank-padded comparison of CHAR values: the shorter text is taken as padded with
// blanks to the longer's length, so 'ab' equals 'ab   '.
#pragma once

#include <string_view>

namespace kavro::engine::dialect {

// The name of the collation CHAR(n) columns are declared with.
inline constexpr const char* kBlankPaddedCollation = "ORA_BLANK_PADDED";

// Below zero, zero or above zero as `a` sorts before, with or after `b` (byte order, which for
// UTF-8 is the order of the characters).
int compareBlankPadded(std::string_view a, std::string_view b);

}  // namespace kavro::engine::dialect
