// What a connection's Oracle functions know of their session: who is connected, what time it is,
// and the language and format settings the session recorded. One per connection, shared by its
// functions; calls on a connection run one at a time, so the settings need no lock.
#pragma once

#include <cassert>
#include <memory>
#include <string>

#include <sqlite3.h>

#include "dialect/values/builtins.h"
#include "dialect/values/date_format.h"
#include "dialect/values/session_settings.h"
#include "registration.h"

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

// What SQLite hands each built-in of a connection as its user data: the built-in's row, and the
// connection's session when the row says the body reads it.
struct BuiltinCall {
    const Builtin* builtin = nullptr;
    std::shared_ptr<SessionContext> session;
};

// The session of the running built-in; only bodies whose row needs the session ask.
inline SessionContext& sessionOf(sqlite3_context* ctx) {
    const auto* call = static_cast<const BuiltinCall*>(sqlite3_user_data(ctx));
    assert(call->session && "a built-in reads the session its row does not ask for");
    return *call->session;
}

}  // namespace kavro::engine::dialect
