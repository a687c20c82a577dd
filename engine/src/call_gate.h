// One call at a time on a connection. Every entry point (statements, cursors, transactions,
// catalogue maintenance) holds the connection's call lock for the whole call, so a handle shared
// by threads runs their calls one after another; closing waits for the call in progress and
// refuses every later one. Cursors and transactions keep the gate alive after the connection goes.
// The gate also decides when a call must stop: on a cancel from any thread, or past the call's
// time limit; SQLite asks it every few thousand steps of a statement.
#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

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
    // When the call must stop; the time limit counts from the start of the outermost call, so a
    // block or a routine with all its statements has one limit.
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
};

class CallGate {
  public:
    // The call in progress, or null between calls. Only read while holding a CallLock.
    CallState* current() const { return current_; }

    // The longest one call may run; zero for no limit. Set before the connection is shared.
    void setTimeLimit(std::chrono::milliseconds limit) { timeLimit_ = limit; }
    // Makes SQLite ask this gate, while a statement of `db` runs, whether the call must stop; a
    // stop fails the statement with ORA-01013.
    void watch(sqlite3* db);
    // Asks the call in progress to stop. Never waits and takes no lock, so it is safe from any
    // thread (and from a signal handler) while another thread's call runs. A request made between
    // calls is dropped when the next call starts.
    void cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    // Throws ORA-01013 when the call in progress must stop: for the engine's own work between
    // statements (a block's loop), which SQLite does not watch.
    void throwIfStopped() const;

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
    static_assert(std::atomic<bool>::is_always_lock_free, "cancel() must not take a lock");
    // Whether the call in progress must stop; asked from inside the call only.
    bool mustStop() const;

    // Recursive: a call re-enters its own connection (a stored function inside a statement).
    std::recursive_mutex mutex_;
    bool closed_ = false;
    CallState* current_ = nullptr;
    std::atomic<bool> cancelled_ = false;
    std::chrono::milliseconds timeLimit_{0};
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
