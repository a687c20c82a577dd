/*
 * Switches the library's one cursor between default and hourglass by pushing or popping a single
 * Qt override cursor; the guard sets a cursor and restores the default on leaving its block.
 */
#include "platform/ui/screen.h"

#include <QGuiApplication>

#include "platform/ui/application.h"

namespace kavro::platform {

TScreen::~TScreen() {
    SetCursor(TCursor::crDefault);
}

void TScreen::SetCursor(TCursor cursor) {
    // Returning on an unchanged cursor keeps pushes and pops paired, so setting the hourglass
    // twice pushes only once.
    if (cursor == cursor_) {
        return;
    }
    if (cursor == TCursor::crHourGlass) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QGuiApplication::restoreOverrideCursor();
    }
    cursor_ = cursor;
}

TCursorGuard::TCursorGuard(TCursor cursor) {
    Application().Screen().SetCursor(cursor);
}

TCursorGuard::~TCursorGuard() {
    if (TApplication* app = TApplication::Current()) {
        app->Screen().SetCursor(TCursor::crDefault);
    }
}

}  // namespace kavro::platform
