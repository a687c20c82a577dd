// The Shipping Details report statement run through the engine as the plug-in runs it, every value
// of every row read: the engine's side of the benchmark's dialect-against-native ratios.
#pragma once

#include <cstdint>

#include "kavro/engine.h"

namespace kavro::bench {

// The rows the report gave for `invoice` of `company`.
long runEngineReport(engine::Connection& connection, std::int64_t invoice, int company);

}  // namespace kavro::bench
