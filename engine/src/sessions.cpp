#include "sessions.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "dialect/values/ora_codes.h"
#include "kavro/sql_text.h"

namespace kavro::engine {

namespace {

struct SessionTable {
    std::mutex mutex;
    std::map<const Session*, std::weak_ptr<Session>> live;
};

SessionTable& table() {
    static SessionTable instance;
    return instance;
}

}  // namespace

Session& Session::defaultSession() {
    static Session instance("Default");
    return instance;
}

std::shared_ptr<Session> Session::create(std::string name) {
    if (name.empty()) {
        throw ora::error(ora::Code::ZeroLengthIdentifier);
    }
    auto& t = table();
    std::lock_guard lock(t.mutex);
    const std::string key = upperName(name);
    bool taken = key == upperName(defaultSession().name());
    for (auto it = t.live.begin(); it != t.live.end();) {
        if (auto session = it->second.lock()) {
            taken = taken || upperName(session->name()) == key;
            ++it;
        } else {
            it = t.live.erase(it);
        }
    }
    if (taken) {
        throw ora::detailed(ora::Code::NameInUse, "session '" + name + "'");
    }
    auto session = std::make_shared<Session>(std::move(name));
    t.live[session.get()] = session;
    return session;
}

std::shared_ptr<Session> sharedSession(Session& session) {
    auto& t = table();
    std::lock_guard lock(t.mutex);
    const auto it = t.live.find(&session);
    return it == t.live.end() ? nullptr : it->second.lock();
}

}  // namespace kavro::engine
