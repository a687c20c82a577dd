// Calendar dates as the engine's date-times (days since 30 December 1899).
#pragma once

#include "kavro/engine.h"

namespace kavro::demo {

engine::DateTime dateOf(int year, unsigned month, unsigned day);

}  // namespace kavro::demo
