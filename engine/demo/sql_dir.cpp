/*
 * Returns the environment's KAVRO_SQL_DIR when set and non-empty, else the build-time
 * KAVRO_SQL_DIR macro.
 */
#include "demo/sql_dir.h"

#include <cstdlib>

namespace kavro::demo {

std::filesystem::path sqlDirectory() {
    if (const char* fromEnvironment = std::getenv("KAVRO_SQL_DIR");
        fromEnvironment != nullptr && *fromEnvironment != '\0') {
        return fromEnvironment;
    }
    return KAVRO_SQL_DIR;
}

}  // namespace kavro::demo
