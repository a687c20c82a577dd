// Values across the edge to the engine: its texts are UTF-8, its date-times day counts.
#pragma once

#include "kavro/engine.h"
#include "platform/db/variant.h"

namespace kavro::platform {

Variant FromEngineValue(const engine::Value& value);
engine::Value ToEngineValue(const Variant& value);

}  // namespace kavro::platform
