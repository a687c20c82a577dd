// The system's default beep, sounded when a control refuses a key. The process counts the beeps so
// that a test can tell a refused key from an ignored one.
#pragma once

namespace kavro::platform {

void MessageBeep();
// Beeps sounded since the process started.
int BeepCount();

}  // namespace kavro::platform
