// Making a database on a server ready for the dialect.
#pragma once

#include <string>

namespace kavro::engine::pg {

// Installs, in the existing database `uri` names, what the translated statements call there (our
// own functions, the Oracle compatibility extension, DUAL). `account` is the server account as the
// server names it, one that may create schemas and extensions. Running it again changes nothing.
void createServerDatabase(const std::string& uri, const std::string& account,
                          const std::string& password);

}  // namespace kavro::engine::pg
