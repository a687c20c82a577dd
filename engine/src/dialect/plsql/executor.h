// Runs a block's program on a host: declarations, control statements, exception handlers, and
// each piece of SQL through the host with the block's variables bound. An error no handler takes
// propagates; undoing the block's work is the host's (it runs the block as one unit).
#pragma once

#include "block_host.h"
#include "program.h"

namespace kavro::engine::dialect::plsql {

// `caller` gives the values of the caller's binds (:name). A stop of the call (ORA-01013) is
// never handled by the block's handlers: WHEN OTHERS cannot keep a cancelled loop running.
void runProgram(const Program& program, BlockHost& host, const Parameters& caller);

}  // namespace kavro::engine::dialect::plsql
