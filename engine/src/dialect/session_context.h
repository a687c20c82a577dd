// What a connection's Oracle functions know of their session: who is connected, what time it is,
// and the language and format settings the session recorded. One per connection, shared by its
// functions; calls on a connection run one at a time, so the settings need no lock.
#pragma once

#include <memory>
#include <string>

#include <sqlite3.h>

#include "date_format.h"
#include "functions.h"
#include "session_settings.h"

namespace kavro::engine::dialect {

struct SessionContext {
    std::string user;
    SysdateClock clock;
    SessionSettings settings;

    CivilTime now() const {
        if (clock) {
            if (auto t = civil::parseStored(clock())) {
                return *t;
            }
        }
        return civil::localNow();
    }
};

// The session of a function registered with one (as its user data).
inline SessionContext& sessionOf(sqlite3_context* ctx) {
    return **static_cast<std::shared_ptr<SessionContext>*>(sqlite3_user_data(ctx));
}

// Registers one function of any number of arguments that reads `session`; SQLite owns its
// reference to the session from here on. Throws ORA-00600 when SQLite refuses.
void registerSessionFunction(sqlite3* db, const char* name,
                             void (*body)(sqlite3_context*, int, sqlite3_value**),
                             bool deterministic, const std::shared_ptr<SessionContext>& session);

// The conversion functions the translator emits for Oracle's types (TO_NUMBER, the implicit
// conversions between text, numbers and dates, the column checks of INSERT and UPDATE), the date
// functions ADD_MONTHS, LAST_DAY, MONTHS_BETWEEN, NEXT_DAY, and ORA_SESSION_SETTING, which
// the session state's triggers call to keep `session.settings` in step.
void registerTypeFunctions(sqlite3* db, const std::shared_ptr<SessionContext>& session);

// Triggers on the session state table (temp.`table`, NAME -> VALUE rows) that hand every
// change to ORA_SESSION_SETTING; made once per connection after the table.
void installSessionSettings(sqlite3* db, const std::string& table);

}  // namespace kavro::engine::dialect
