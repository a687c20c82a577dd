// The C interface for hosts, over the same connections and sessions as the C++ one. Nothing
// throws across it: failures become -1 and the calling thread's last error.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "dialect/values/ora_codes.h"
#include "handle_registry.h"
#include "kavro/engine.h"
#include "kavro/kavro_engine.h"

using kavro::engine::Connection;
using kavro::engine::Error;
using kavro::engine::Session;
using kavro::engine::Value;
namespace ora = kavro::engine::ora;

namespace {

thread_local std::string lastError;

// Sessions made through kavro_session_new, kept alive until kavro_session_free.
struct CSessions {
    std::mutex mutex;
    std::map<const void*, std::shared_ptr<Session>> owned;
};

CSessions& cSessions() {
    static CSessions instance;
    return instance;
}

template <typename Body>
int guarded(Body&& body) {
    lastError.clear();
    try {
        body();
        return 0;
    } catch (const std::exception& e) {
        lastError = e.what();
    } catch (...) {
        lastError = ora::internal({"unknown failure"}).what();
    }
    return -1;
}

void require(const void* argument, const char* what) {
    if (!argument) {
        throw ora::detailed(ora::Code::NotAllBound, std::string(what) + " is null");
    }
}

Session& sessionOf(kavro_session* session) {
    require(session, "session");
    if (session == reinterpret_cast<kavro_session*>(&Session::defaultSession())) {
        return Session::defaultSession();
    }
    auto& sessions = cSessions();
    std::lock_guard lock(sessions.mutex);
    const auto it = sessions.owned.find(session);
    if (it == sessions.owned.end()) {
        throw ora::detailed(ora::Code::NotLoggedOn, "not a session of this engine");
    }
    return *it->second;
}

// Held for the whole call, so that a kavro_close on another thread cannot free the connection
// under it (the close waits for the call instead).
std::shared_ptr<Connection> connectionOf(kavro_db* db) {
    return kavro::engine::leaseConnection(db);
}

int open(Session& session, const char* dir, const char* user, const char* password,
         kavro_db** out) {
    require(out, "out");
    *out = nullptr;
    require(dir, "dir");
    require(user, "user");
    require(password, "password");
    Connection& connection = kavro::engine::openDatabase(dir, user, password, session);
    *out = static_cast<kavro_db*>(const_cast<void*>(connection.handle()));
    return 0;
}

}  // namespace

extern "C" {

kavro_session* kavro_default_session(void) {
    lastError.clear();
    return reinterpret_cast<kavro_session*>(&Session::defaultSession());
}

kavro_session* kavro_session_new(const char* name) {
    kavro_session* result = nullptr;
    guarded([&] {
        require(name, "name");
        auto session = Session::create(name);
        result = reinterpret_cast<kavro_session*>(session.get());
        auto& sessions = cSessions();
        std::lock_guard lock(sessions.mutex);
        sessions.owned[session.get()] = std::move(session);
    });
    return result;
}

void kavro_session_free(kavro_session* session) {
    lastError.clear();
    auto& sessions = cSessions();
    std::lock_guard lock(sessions.mutex);
    // Connections still open in the session keep it alive until they close.
    sessions.owned.erase(session);
}

int kavro_open(const char* dir, const char* user, const char* password, kavro_db** out) {
    return guarded([&] { open(Session::defaultSession(), dir, user, password, out); });
}

int kavro_open_in(kavro_session* session, const char* dir, const char* user, const char* password,
                  kavro_db** out) {
    return guarded([&] {
        if (out) {
            *out = nullptr;
        }
        open(sessionOf(session), dir, user, password, out);
    });
}

int kavro_exec(kavro_db* db, const char* sql) {
    return guarded([&] {
        const auto connection = connectionOf(db);
        require(sql, "sql");
        connection->execute(sql);
    });
}

int kavro_exec_params(kavro_db* db, const char* sql, int count, const char* const* names,
                      const char* const* values) {
    return guarded([&] {
        const auto connection = connectionOf(db);
        require(sql, "sql");
        if (count < 0 || (count > 0 && (!names || !values))) {
            throw ora::detailed(ora::Code::NotAllBound, "bad parameter arrays");
        }
        std::vector<std::pair<std::string, Value>> params;
        for (int i = 0; i < count; ++i) {
            require(names[i], "parameter name");
            params.emplace_back(names[i], values[i] ? Value(values[i]) : Value());
        }
        connection->execute(sql, params);
    });
}

int kavro_cancel(kavro_db* db) {
    // Takes only the handle list's lock, never the call gate the running call holds.
    return guarded([&] { connectionOf(db)->cancel(); });
}

int kavro_close(kavro_db* db) {
    return guarded([&] { kavro::engine::closeDatabase(*connectionOf(db)); });
}

const char* kavro_last_error(void) {
    return lastError.c_str();
}

}  // extern "C"
