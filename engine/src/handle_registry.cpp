#include "handle_registry.h"

#include <map>
#include <mutex>

namespace kavro::engine::handles {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<const void*, std::unique_ptr<Connection>> open;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

}  // namespace

Connection& add(std::unique_ptr<Connection> connection) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    Connection& result = *connection;
    r.open[connection->handle()] = std::move(connection);
    return result;
}

std::unique_ptr<Connection> remove(const void* handle) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    const auto it = r.open.find(handle);
    if (it == r.open.end()) {
        return nullptr;
    }
    auto connection = std::move(it->second);
    r.open.erase(it);
    return connection;
}

Connection* find(const void* handle) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    const auto it = r.open.find(handle);
    return it == r.open.end() ? nullptr : it->second.get();
}

}  // namespace kavro::engine::handles
