// One SQLite transaction on an engine connection, rolled back unless committed. Building a
// database runs thousands of statements; one transaction makes that fast and all-or-nothing.
#pragma once

#include "kavro/engine.h"

namespace kavro::demo {

class Transaction {
  public:
    explicit Transaction(engine::Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

  private:
    engine::Connection& connection_;
    bool open_ = false;
};

}  // namespace kavro::demo
