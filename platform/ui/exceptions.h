// The silent abort: the exception a command raises to stop after it has already told the user what
// is wrong. The application object drops it without a message.
#pragma once

#include <stdexcept>

namespace kavro::platform {

class EAbort : public std::runtime_error {
  public:
    EAbort() : std::runtime_error("Operation aborted") {}
};

// Raised when a form or the application object is used in a way it does not allow (showing a
// visible form modally, a second application object).
class EInvalidOperation : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// Ends the current command silently.
[[noreturn]] void Abort();

}  // namespace kavro::platform
