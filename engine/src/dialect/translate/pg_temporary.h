// Global temporary tables on a PostgreSQL server, as the translator sees them: the keys of a
// definition led by the session column, and the session's own tables of the schema TEMP. What the
// server makes of a definition is values/pg_session_rows.h.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tokenizer.h"

namespace kavro::engine::dialect {

// The definitions tokens[begin, end) (inside the parentheses) with every primary and unique key
// led by the session column, so that each session may hold the same key. A key written on a column
// becomes a key of the table. Throws ORA-14451 for what a temporary table cannot have (a column
// DEFAULT, as on the embedded engine).
std::vector<Token> pgSessionKeyedDefinitions(const std::vector<Token>& tokens, std::size_t begin,
                                             std::size_t end);

// The session's own tables: the schema TEMP (the embedded engine's temporary storage, where the
// session state lives) is the support schema on the server; any other schema is itself.
std::string pgSessionSchema(const std::string& schema);

}  // namespace kavro::engine::dialect
