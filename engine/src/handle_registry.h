// The process-wide list of open connections: the only place that decides whether a handle is live.
#pragma once

#include <memory>

#include "kavro/engine.h"

namespace kavro::engine::handles {

// Takes ownership of an open connection; its handle is live from now on.
Connection& add(std::unique_ptr<Connection> connection);
// Hands the connection back for closing, or null when `handle` is not live.
std::unique_ptr<Connection> remove(const void* handle);
// The live connection behind `handle`, or null. The pointer is only compared, never followed,
// until it is known to be live.
Connection* find(const void* handle);

}  // namespace kavro::engine::handles
