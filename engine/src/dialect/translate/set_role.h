// SET ROLE r [IDENTIFIED BY p], read from the raw text so a password of any shape is taken as
// Oracle takes it. Errors never quote the statement: it holds a secret.
#pragma once

#include <optional>
#include <string_view>

#include "translation.h"

namespace kavro::engine::dialect {

// nullopt when the text does not begin with SET ROLE; otherwise the translation or an error.
std::optional<Translation> translateSetRole(std::string_view sql);

}  // namespace kavro::engine::dialect
