// Runs a PL/SQL block's program on a connection: its statements prepared once per run, its routine
// calls through the catalogue's routines, its loops stopped by a cancel or the time limit.
#pragma once

#include "connection_impl.h"
#include "dialect/plsql/program.h"
#include "statement_runner.h"

namespace kavro::engine {

// Runs `program` with the caller's binds from `values`. The caller holds the block's savepoint.
void runProgram(Connection::Impl& connection, const dialect::plsql::Program& program,
                const ParameterSource& values);

}  // namespace kavro::engine
