#include "platform/ui/beep.h"

#include <QApplication>
#include <atomic>

namespace kavro::platform {

namespace {
std::atomic<int> beeps{0};
}

void MessageBeep() {
    ++beeps;
    QApplication::beep();
}

int BeepCount() {
    return beeps;
}

}  // namespace kavro::platform
