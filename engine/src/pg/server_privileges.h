// Oracle hides a table from a user who holds no privilege on it: ORA-00942, as if it did not exist;
// a user with some privilege but not the one a statement needs gets ORA-01031. The server says
// "permission denied" in both cases, naming the relation, so the driver asks which it is.
#pragma once

#include <libpq-fe.h>

#include <optional>
#include <string>

namespace kavro::engine::pg {

// The table or view a failure was denied on ("permission denied for view HAND_OVER"); nullopt for
// any other failure.
std::optional<std::string> deniedRelation(const PGresult* result);

// Asks, with `relation` as $1, whether the session holds any privilege on a table or view of that
// name (in any schema: the server's message names no schema).
inline constexpr const char* kAnyPrivilegeQuery =
    "SELECT COALESCE(bool_or(has_table_privilege(c.oid, "
    "'SELECT, INSERT, UPDATE, DELETE, REFERENCES')), false) "
    "FROM pg_catalog.pg_class c WHERE c.relname = $1 AND c.relkind IN ('r', 'v', 'p', 'm', 'f')";

}  // namespace kavro::engine::pg
