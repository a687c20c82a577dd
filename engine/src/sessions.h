// The engine's sessions beyond the default one, so that a connection can keep its session alive.
#pragma once

#include <memory>

#include "kavro/engine.h"

namespace kavro::engine {

// The owner of a session made by Session::create, or null for the default session and for
// sessions made outside the engine.
std::shared_ptr<Session> sharedSession(Session& session);

}  // namespace kavro::engine
