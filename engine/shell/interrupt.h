// Ctrl+C while kavro-sql runs statements: the first stops the running statement (it fails with
// ORA-01013, and kavro-sql ends as after any failed statement); a second one ends the program at
// once, as Ctrl+C does by default.
#pragma once

#include <csignal>

#include "kavro/engine.h"

namespace kavro::shell {

// Catches SIGINT for `connection` while it lives; the previous handling comes back after it.
class InterruptStopsStatements {
  public:
    explicit InterruptStopsStatements(engine::Connection& connection);
    ~InterruptStopsStatements();
    InterruptStopsStatements(const InterruptStopsStatements&) = delete;
    InterruptStopsStatements& operator=(const InterruptStopsStatements&) = delete;

  private:
    struct sigaction previous_ {};
};

}  // namespace kavro::shell
