// The types a statement's binds declare by the values bound to them, for a statement whose
// result types depend on them (both drivers translate such a statement again with these).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "dialect/translate/bind_types.h"
#include "kavro/engine.h"

namespace kavro::engine {

// `values` holds one value per name of `names` (upper-cased parameter names).
dialect::BindTypes bindTypesOf(const std::vector<std::string>& names,
                               const std::vector<Value>& values);

// The place of the bind `name` (with or without its colon, any case) among a statement's
// upper-cased parameter names; an unknown name raises ORA-01036.
std::size_t parameterPlace(const std::vector<std::string>& names, std::string_view name);

}  // namespace kavro::engine
