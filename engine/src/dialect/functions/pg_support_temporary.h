// The support script's part for session-private rows on the server: the name of the session, the
// removal of the rows of sessions that ended, ON COMMIT DELETE ROWS, DROP TABLE of a global
// temporary table, and the session state table (temp.KAVRO_SESSION_STATE), whose NLS rows set the
// session's formats. Idempotent, as the whole script is.
#pragma once

#include <string>

namespace kavro::engine::dialect {

std::string postgresTemporarySupportSql();

}  // namespace kavro::engine::dialect
