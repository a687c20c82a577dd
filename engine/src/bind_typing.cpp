#include "bind_typing.h"

#include <algorithm>
#include <cassert>

#include "dialect/values/ora_codes.h"
#include "kavro/sql_text.h"

namespace kavro::engine {

dialect::BindTypes bindTypesOf(const std::vector<std::string>& names,
                               const std::vector<Value>& values) {
    assert(names.size() == values.size());
    dialect::BindTypes binds;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A date or a number says its type; text may be a date in its stored form, so it is left
        // to the functions that read it.
        const Value& value = values[i];
        if (value.isDateTime()) {
            binds.set(names[i], dialect::SqlType::Date);
        } else if (value.isInteger() || value.isFloat()) {
            binds.set(names[i], dialect::SqlType::Number);
        }
    }
    return binds;
}

std::size_t parameterPlace(const std::vector<std::string>& names, std::string_view name) {
    if (!name.empty() && name.front() == ':') {
        name.remove_prefix(1);
    }
    const auto place = std::find(names.begin(), names.end(), upperName(name));
    if (place == names.end()) {
        throw ora::detailed(ora::Code::IllegalVariable, name);
    }
    return static_cast<std::size_t>(place - names.begin());
}

}  // namespace kavro::engine
