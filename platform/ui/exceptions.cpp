/*
 * Defines Abort, which throws the silent EAbort to end a command.
 */
#include "platform/ui/exceptions.h"

namespace kavro::platform {

void Abort() {
    throw EAbort();
}

}  // namespace kavro::platform
