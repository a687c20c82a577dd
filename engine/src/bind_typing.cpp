#include "bind_typing.h"

#include <cassert>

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

}  // namespace kavro::engine
