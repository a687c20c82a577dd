// Constructs the dialect builds for SQLite but does not print for PostgreSQL yet. They are
// refused by name before anything is printed, never mistranslated.
#pragma once

#include <cstddef>
#include <vector>

#include "tokenizer.h"

namespace kavro::engine::dialect {

// Throws ORA-03001 naming the construct when tokens[begin, end) use one the server's printer
// lacks (CONNECT BY).
void refuseUnprintedOnServer(const std::vector<Token>& tokens, std::size_t begin, std::size_t end);

}  // namespace kavro::engine::dialect
