// Naming a database on a PostgreSQL server: which names are server URIs, and the logon to one.
#pragma once

#include <string>
#include <string_view>

#include "pg_handles.h"

namespace kavro::engine::pg {

// Whether `name` names a server database ("postgresql://..." or "postgres://...") rather than a
// folder.
bool isServerUri(std::string_view name);

// The PostgreSQL role of an Oracle user name, by Oracle's rule: an unquoted name is upper-cased
// (scott -> SCOTT), one written in double quotes keeps its case ("postgres" -> postgres).
std::string roleName(std::string_view oracleUser);

// Connects to the database `uri` names as `role` with `password`, which come from the caller only:
// a URI that carries a user or a password, or options that would set them, is refused
// (ORA-12154) without being quoted back, and libpq's own password sources are never used. A
// server that does not answer is ORA-12541 with its address; a wrong role or password ORA-01017,
// the same for both.
ConnHandle connect(const std::string& uri, const std::string& role, const std::string& password);

// "host:port/dbname" of a connection, for messages: never a user or a password.
std::string addressOf(PGconn* conn);

}  // namespace kavro::engine::pg
