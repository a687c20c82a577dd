#include "call_gate.h"

#include "dialect/values/ora_codes.h"
#include "kavro/engine.h"

namespace kavro::engine {

CallLock::CallLock(CallGate& gate) : gate_(gate), lock_(gate.mutex_) {
    if (gate_.closed_) {
        throw ora::detailed(ora::Code::NotLoggedOn, "the connection was closed");
    }
    if (!gate_.current_) {
        gate_.current_ = &state_;
        outermost_ = true;
    }
}

CallLock::~CallLock() {
    if (outermost_) {
        gate_.current_ = nullptr;
    }
}

}  // namespace kavro::engine
