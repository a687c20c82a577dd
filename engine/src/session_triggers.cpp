#include "session_triggers.h"

#include "dialect/translate/printer.h"
#include "dialect/values/ora_codes.h"
#include "kavro/engine.h"

namespace kavro::engine {

using dialect::quoteName;

void installSessionSettings(sqlite3* db, const std::string& table) {
    const std::string target = "temp." + quoteName(table);
    const auto trigger = [&](const std::string& event, const std::string& body) {
        return "CREATE TEMP TRIGGER " + quoteName(table + "_SETTINGS_" + event) + " AFTER " +
               event + " ON " + target + " BEGIN " + body + " END;";
    };
    const std::string sql = trigger("INSERT", "SELECT ORA_SESSION_SETTING(NEW.NAME, NEW.VALUE);") +
                            trigger("UPDATE",
                                    "SELECT ORA_SESSION_SETTING(OLD.NAME, NULL);"
                                    " SELECT ORA_SESSION_SETTING(NEW.NAME, NEW.VALUE);") +
                            trigger("DELETE", "SELECT ORA_SESSION_SETTING(OLD.NAME, NULL);");
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "unknown";
        sqlite3_free(message);
        throw ora::internal({"session settings: " + text});
    }
}

}  // namespace kavro::engine
