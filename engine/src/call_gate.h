// One call at a time on a connection. Every entry point (statements, cursors, transactions,
// catalogue maintenance) holds the connection's call lock for the whole call, so a handle shared
// by threads runs their calls one after another; closing waits for the call in progress and
// refuses every later one. Cursors and transactions keep the gate alive after the connection goes.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace kavro::engine {

class Rights;

// What belongs to one call rather than to the connection.
struct CallState {
    // Statements prepared now are the engine's own, not the user's (see AccessGuard).
    bool internal = false;
    // The rights users' statements are checked with now: a stored routine's owner's while it runs;
    // null for the connection's own.
    const Rights* rights = nullptr;
    // The names of the WITH tables of the user's statement being prepared or run now (upper-cased):
    // SQLite reports reads inside one as it reports reads inside a view of that name.
    const std::vector<std::string>* withTables = nullptr;
};

class CallGate {
  public:
    // The call in progress, or null between calls. Only read while holding a CallLock.
    CallState* current() const { return current_; }

    // Waits for the call in progress, then runs `closing` and refuses every later call. A second
    // close does nothing.
    template <typename Closing>
    void close(Closing&& closing) {
        std::lock_guard lock(mutex_);
        if (closed_) {
            return;
        }
        closed_ = true;
        closing();
    }

  private:
    friend class CallLock;
    // Recursive: a call re-enters its own connection (a stored function inside a statement).
    std::recursive_mutex mutex_;
    bool closed_ = false;
    CallState* current_ = nullptr;
};

// Held for the length of one call. The outermost lock on the gate starts a fresh CallState; a
// nested one (the same thread, re-entering) joins it. Throws ORA-01012 once the connection is
// closed.
class CallLock {
  public:
    explicit CallLock(CallGate& gate);
    ~CallLock();
    CallLock(const CallLock&) = delete;
    CallLock& operator=(const CallLock&) = delete;

  private:
    CallGate& gate_;
    std::unique_lock<std::recursive_mutex> lock_;
    CallState state_;
    bool outermost_ = false;
};

}  // namespace kavro::engine
