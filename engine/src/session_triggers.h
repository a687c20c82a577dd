// Triggers on the session state table (temp.`table`, NAME -> VALUE rows) that hand every change to
// the dialect's ORA_SESSION_SETTING, so a connection's functions see the session's settings.
#pragma once

#include <string>

#include <sqlite3.h>

namespace kavro::engine {

// Made once per connection after the table.
void installSessionSettings(sqlite3* db, const std::string& table);

}  // namespace kavro::engine
