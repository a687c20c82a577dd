#include "handle_registry.h"

#include <cstdint>
#include <map>
#include <mutex>

namespace kavro::engine {

// Hands out handles: a counter, never an address, so a stale handle never names a connection
// that later took the closed one's memory.
class HandleIssuer {
  public:
    static void issue(Connection& connection, std::uintptr_t number) {
        connection.handle_ = reinterpret_cast<const void*>(number * 16);
    }
};

namespace handles {

namespace {

struct Registry {
    std::mutex mutex;
    std::uintptr_t issued = 0;
    std::map<const void*, std::shared_ptr<Connection>> open;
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
    HandleIssuer::issue(result, ++r.issued);
    r.open[result.handle()] = std::move(connection);
    return result;
}

std::shared_ptr<Connection> remove(const void* handle) {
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

std::shared_ptr<Connection> find(const void* handle) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    const auto it = r.open.find(handle);
    return it == r.open.end() ? nullptr : it->second;
}

}  // namespace handles
}  // namespace kavro::engine
