// The types a statement's binds declare by the values bound to them, for a statement whose
// result types depend on them (both drivers translate such a statement again with these).
#pragma once

#include <string>
#include <vector>

#include "dialect/translate/bind_types.h"
#include "kavro/engine.h"

namespace kavro::engine {

// `values` holds one value per name of `names` (upper-cased parameter names).
dialect::BindTypes bindTypesOf(const std::vector<std::string>& names,
                               const std::vector<Value>& values);

}  // namespace kavro::engine
