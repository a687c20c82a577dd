// kavro::engine::Error. The dialect library compiles this unit in, so that it stands alone (its
// tests and fuzz target link no engine); the engine takes the definition from that library.
#include <cstdio>

#include "kavro/engine.h"

namespace kavro::engine {

namespace {

std::string formatMessage(int code, const std::string& text) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "ORA-%05d: ", code);
    return prefix + text;
}

// The number of "ORA-nnnnn..." (up to the first non-digit), or 0 when the text has no such code.
int leadingCode(const std::string& message) {
    if (message.compare(0, 4, "ORA-") != 0) {
        return 0;
    }
    int code = 0;
    std::size_t i = 4;
    for (; i < message.size() && i < 10 && message[i] >= '0' && message[i] <= '9'; ++i) {
        code = code * 10 + (message[i] - '0');
    }
    return i == 4 ? 0 : code;
}

}  // namespace

Error::Error(int code, const std::string& text) : Error(code, formatMessage(code, text), true) {}

Error::Error(int code, const std::string& message, bool)
    : std::runtime_error(message), code_(code) {}

Error Error::fromMessage(const std::string& message) {
    return Error(leadingCode(message), message, true);
}

}  // namespace kavro::engine
