// CREATE USER, CREATE ROLE, ALTER USER, GRANT and REVOKE, read from the raw text like SET ROLE:
// a password of any shape is taken as Oracle takes it, and errors never quote the statement.
#pragma once

#include <optional>
#include <string_view>

#include "translation.h"

namespace kavro::engine::dialect {

// nullopt when the text is none of those statements; otherwise the translation or an error.
std::optional<Translation> translateAccountStatement(std::string_view sql);

}  // namespace kavro::engine::dialect
