#include "interrupt.h"

#include <atomic>

namespace kavro::shell {

namespace {

// What the handler may touch: lock-free atomics only.
std::atomic<engine::Connection*> interruptible{nullptr};
std::atomic<bool> interrupted{false};
static_assert(std::atomic<engine::Connection*>::is_always_lock_free);

void onInterrupt(int) {
    if (interrupted.exchange(true)) {
        // The second Ctrl+C: end as an interrupted program does.
        std::signal(SIGINT, SIG_DFL);
        std::raise(SIGINT);
        return;
    }
    // Connection::cancel only sets a flag the running statement reads.
    if (engine::Connection* connection = interruptible.load()) {
        connection->cancel();
    }
}

}  // namespace

InterruptStopsStatements::InterruptStopsStatements(engine::Connection& connection) {
    interrupted = false;
    interruptible = &connection;
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // output interrupted half-way goes on
    sigaction(SIGINT, &action, &previous_);
}

InterruptStopsStatements::~InterruptStopsStatements() {
    sigaction(SIGINT, &previous_, nullptr);
    interruptible = nullptr;
}

}  // namespace kavro::shell
