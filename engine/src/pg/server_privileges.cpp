/*
 * Pulls the relation out of a permission failure: only SQLSTATE 42501 with a primary message
 * starting with the table or view prefix yields a name, and anything else, a null result included,
 * gives nullopt.
 */
#include "server_privileges.h"

#include <string_view>

namespace kavro::engine::pg {

std::optional<std::string> deniedRelation(const PGresult* result) {
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const char* message = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    if (!state || !message || std::string_view(state) != "42501") {
        return std::nullopt;
    }
    const std::string_view text = message;
    for (std::string_view prefix :
         {"permission denied for table ", "permission denied for view "}) {
        if (text.substr(0, prefix.size()) == prefix) {
            // The rest of the message, taken as it stands: "permission denied for table T" gives
            // T.
            return std::string(text.substr(prefix.size()));
        }
    }
    return std::nullopt;
}

}  // namespace kavro::engine::pg
