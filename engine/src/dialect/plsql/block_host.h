// What running a block asks of the database it runs on: a translated statement run with its
// parameters, a stored routine called, and whether the call must stop.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dialect/translate/translation.h"
#include "kavro/engine.h"

namespace kavro::engine::dialect::plsql {

// The value of a parameter by its name (upper-cased, no colon).
using Parameters = std::function<Value(const std::string& name)>;
// One row of a statement's result with its columns' names; false stops the reading.
using RowSink =
    std::function<bool(const std::vector<std::string>& columns, std::vector<Value>& row)>;

class BlockHost {
  public:
    virtual ~BlockHost() = default;
    // Runs `statement` (any kind the translator makes, except blocks) with its parameters' values
    // from `values`; the rows it gives (a query's, a DML statement's RETURNING rows) go to `row`.
    virtual void run(const Translation& statement, const Parameters& values,
                     const RowSink& row) = 0;
    virtual void call(const std::string& routine, const std::vector<Value>& arguments) = 0;
    // Throws ORA-01013 when the call must stop (a cancel, the time limit).
    virtual void checkStop() = 0;
};

}  // namespace kavro::engine::dialect::plsql
