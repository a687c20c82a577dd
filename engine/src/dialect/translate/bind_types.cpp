#include "bind_types.h"

#include <utility>

namespace kavro::engine::dialect {

void BindTypes::set(std::string upperName, SqlType type) {
    if (type == SqlType::Unknown || type == SqlType::Null) {
        types_.erase(upperName);
        return;
    }
    types_[std::move(upperName)] = type;
}

SqlType BindTypes::of(std::string_view upperName) const {
    const auto found = types_.find(upperName);
    return found == types_.end() ? SqlType::Unknown : found->second;
}

std::string BindTypes::key() const {
    std::string out;
    for (const auto& [name, type] : types_) {
        // Each name after its length, so no name can read as the end of another.
        out += std::to_string(name.size()) + ":" + name + "=" + std::string(typeName(type)) + ";";
    }
    return out;
}

}  // namespace kavro::engine::dialect
