// A named savepoint on a connection, opened with the engine's rights: kept by release(), rolled
// back to (and let go) when it goes unreleased, so a failed step leaves nothing behind.
#pragma once

#include <sqlite3.h>

#include <string>

#include "access_guard.h"

namespace kavro::engine {

class Savepoint {
  public:
    Savepoint(sqlite3* db, AccessGuard& guard, std::string name);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    void release();

  private:
    sqlite3* db_;
    AccessGuard& guard_;
    std::string name_;
    bool released_ = false;
};

}  // namespace kavro::engine
