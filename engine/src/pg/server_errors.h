// The server's failures as Oracle's: the ORA codes the library's error handling expects, chosen by
// the SQLSTATE the server gives.
#pragma once

#include <string_view>

#include "kavro/engine.h"
#include "pg_handles.h"

namespace kavro::engine::pg {

// What a failed command's result says beside its SQLSTATE.
struct ServerFailure {
    std::string_view sqlState;
    std::string_view message;  // the primary message, as the server words it
    std::string_view schema;   // the object it names, where the server says
    std::string_view table;
    std::string_view column;
    std::string_view constraint;
};

// The ORA error Oracle would give for one failure. A message that already begins with
// "ORA-nnnnn:" (raised by our own functions on the server) passes through as it is.
Error mapServerError(const ServerFailure& failure);

// The failure of `result` (or of the connection, when the result is null or carries no SQLSTATE)
// as an ORA error.
Error serverError(PGconn* conn, const PGresult* result);

}  // namespace kavro::engine::pg
