// Owning handles of libpq's objects: a server connection and a command's result, each released
// once, however the scope is left.
#pragma once

#include <libpq-fe.h>

#include <memory>

namespace kavro::engine::pg {

struct ConnFinisher {
    void operator()(PGconn* conn) const { PQfinish(conn); }
};
using ConnHandle = std::unique_ptr<PGconn, ConnFinisher>;

struct ResultClearer {
    void operator()(PGresult* result) const { PQclear(result); }
};
using ResultHandle = std::unique_ptr<PGresult, ResultClearer>;

}  // namespace kavro::engine::pg
