// The Shipping Details report statement run through the engine as the plug-in runs it, every value
// of every row read: the engine's side of the benchmark's dialect-against-native ratios.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "kavro/engine.h"

namespace kavro::bench {

// The rows the report gave for `invoice` of `company`.
long runEngineReport(engine::Connection& connection, std::int64_t invoice, int company);

// The report of `invoice` through the engine against `native`, the same query run straight on the
// database (it returns its rows), in `runs` interleaved rounds, once both are checked to give
// `expectedRows` rows. Prints "<prefix>report_rows", "<prefix>report_dialect",
// "<prefix>report_native" and "<prefix>dialect_vs_native_ratio".
void compareWithNative(const std::string& prefix, engine::Connection& connection,
                       std::int64_t invoice, int company, long expectedRows, int runs,
                       const std::function<long()>& native);

}  // namespace kavro::bench
