#include "blank_padded.h"

#include <algorithm>

namespace kavro::engine::dialect {

int compareBlankPadded(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    if (const int c = a.substr(0, common).compare(b.substr(0, common)); c != 0) {
        return c;
    }
    // The longer one's rest against the blanks the shorter is padded with.
    const bool aLonger = a.size() > b.size();
    for (const char c : (aLonger ? a : b).substr(common)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte != ' ') {
            return (byte > ' ') == aLonger ? 1 : -1;
        }
    }
    return 0;
}

}  // namespace kavro::engine::dialect
