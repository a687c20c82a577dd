// Where the database's SQL scripts live.
#pragma once

#include <filesystem>

namespace kavro::demo {

// The folder named by the environment variable KAVRO_SQL_DIR when set and not empty, otherwise
// the scripts folder of the source tree this library was built from.
std::filesystem::path sqlDirectory();

}  // namespace kavro::demo
