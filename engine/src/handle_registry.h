// The process-wide list of open connections: the only place that decides whether a handle is live.
#pragma once

#include <memory>

#include "kavro/engine.h"

namespace kavro::engine::handles {

// Takes ownership of an open connection; its handle is live from now on.
Connection& add(std::unique_ptr<Connection> connection);
// Takes the connection out of the list for closing, or null when `handle` is not live. Callers
// that still hold a share keep the object (not the database) alive until they let go.
std::shared_ptr<Connection> remove(const void* handle);
// A share of the live connection behind `handle`, or null. The pointer is only compared, never
// followed, until it is known to be live. Holding the share for a call keeps a concurrent close
// from freeing the connection under it.
std::shared_ptr<Connection> find(const void* handle);

}  // namespace kavro::engine::handles

namespace kavro::engine {

// A share of the live connection behind `handle` for the length of one call; throws ORA-01012
// for null or for anything that is not a live handle of this engine.
std::shared_ptr<Connection> leaseConnection(const void* handle);

}  // namespace kavro::engine
