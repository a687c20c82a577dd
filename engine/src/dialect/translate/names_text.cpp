#include "names_text.h"

namespace kavro::engine::dialect {

std::string joinedName(const std::vector<ast::Name>& parts) {
    std::string out;
    for (const auto& part : parts) {
        out += (out.empty() ? "" : ".") + part.text;
    }
    return out;
}

std::string quotedName(const std::vector<ast::Name>& parts) {
    std::string out;
    for (const auto& part : parts) {
        out += (out.empty() ? "\"" : ".\"") + part.text + "\"";
    }
    return out;
}

}  // namespace kavro::engine::dialect
