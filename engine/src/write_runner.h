// Runs a several-statement write (MERGE, INSERT ALL / INSERT FIRST) as one statement: its steps
// in one savepoint, so a failure in any of them undoes all of them.
#pragma once

#include <cstdint>

#include "connection_impl.h"
#include "statement_runner.h"

namespace kavro::engine {

// Gives the rows the write merged or inserted.
std::int64_t runWriteSteps(Connection::Impl& connection, const dialect::Translation& write,
                           const ParameterSource& values);

}  // namespace kavro::engine
