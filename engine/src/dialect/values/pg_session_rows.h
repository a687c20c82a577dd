// Session-private rows on a PostgreSQL server. The server's own temporary tables belong to the
// session that made them, so they cannot keep Oracle's rules for a global temporary table (one
// definition in the catalogue, the grants of its owner, each session's rows private). Instead the
// rows of every session live in one table of the support schema, "KAVRO_ORA"."SCHEMA.TABLE", with
// a column naming the session that wrote them, and the Oracle name is an updatable view over it
// that shows and takes the current session's rows only (security_barrier, WITH CHECK OPTION).
// Grants are made on the view; nobody but its owner reaches the rows' table.
//
// The session is named by "KAVRO_ORA"."SESSION_ID"() (the backend's pid and its start time: no user
// can set it, and a later backend with the same pid has another start), read once per statement.
// The keys of the definition hold per session: each starts with the session column. ON COMMIT
// DELETE ROWS is a deferred constraint trigger that removes the session's rows at its commit; rows
// of sessions that ended are removed at the next logon (functions/pg_support_temporary.cpp).
#pragma once

#include <string>
#include <vector>

namespace kavro::engine::dialect {

// The column of the rows' table naming the session. Lower case, so that no Oracle column (printed
// upper-case, or quoted as written) of a definition takes it unless quoted that way on purpose.
inline constexpr const char* kPgSessionColumn = "kavro_session_id";

// CREATE GLOBAL TEMPORARY TABLE for the server: one DO block that makes the rows' table from the
// printed `definitions` (their keys led by the session column), its view and, for `deleteRows`,
// the trigger of ON COMMIT DELETE ROWS. An unqualified `name` is made in the session's current
// schema, as the server makes any table.
std::string pgCreateTemporaryTable(const std::vector<std::string>& name,
                                   const std::string& definitions, bool deleteRows);

// DROP TABLE for the server: a global temporary table's view goes with its rows' table.
std::string pgDropTable(const std::vector<std::string>& name);

// A quoted name and a literal of the server's SQL.
std::string pgQuoteName(const std::string& name);
std::string pgQuoteLiteral(const std::string& text);

}  // namespace kavro::engine::dialect
