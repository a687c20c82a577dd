#include "call_gate.h"

#include <sqlite3.h>

#include "dialect/values/ora_codes.h"
#include "kavro/engine.h"

namespace kavro::engine {

namespace {

// Virtual machine steps between two questions whether to stop: a few microseconds of work, so a
// stop takes effect at once, while the question (an atomic load, a clock read only under a time
// limit) costs nothing measurable.
constexpr int kStepsBetweenChecks = 1000;

}  // namespace

void CallGate::watch(sqlite3* db) {
    sqlite3_progress_handler(
        db, kStepsBetweenChecks,
        [](void* gate) { return static_cast<const CallGate*>(gate)->mustStop() ? 1 : 0; }, this);
}

bool CallGate::mustStop() const {
    if (cancelled_.load(std::memory_order_relaxed)) {
        return true;
    }
    // SQLite asks from inside a statement, which only ever runs under a CallLock on this gate.
    const CallState* call = current_;
    return call && call->deadline != std::chrono::steady_clock::time_point::max() &&
           std::chrono::steady_clock::now() >= call->deadline;
}

void CallGate::throwIfStopped() const {
    if (mustStop()) {
        throw ora::error(ora::Code::Cancelled);
    }
}

CallLock::CallLock(CallGate& gate) : gate_(gate), lock_(gate.mutex_) {
    if (gate_.closed_) {
        throw ora::detailed(ora::Code::NotLoggedOn, "the connection was closed");
    }
    if (!gate_.current_) {
        gate_.current_ = &state_;
        outermost_ = true;
        // A cancel is for the call it was made during; this call starts afresh.
        gate_.cancelled_.store(false, std::memory_order_relaxed);
        if (gate_.timeLimit_.count() > 0) {
            state_.deadline = std::chrono::steady_clock::now() + gate_.timeLimit_;
        }
    }
}

CallLock::~CallLock() {
    if (outermost_) {
        gate_.current_ = nullptr;
    }
}

}  // namespace kavro::engine
