// Event slots of forms and controls. A slot is a plain std::function, so a form can read the
// handler bound to a control, keep it, wrap it and bind another one.
#pragma once

#include <QChar>
#include <QObject>
#include <functional>

class QKeyEvent;

namespace kavro::platform {

using TNotifyEvent = std::function<void(QObject* sender)>;

// Key down: `key` is the Qt key code; a handler sets it to 0 to swallow the key.
using TKeyEvent = std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)>;

// Key press: the typed character (Enter is '\r', Esc is '\x1b', Backspace '\b'); a handler sets it
// to QChar() to swallow it.
using TKeyPressEvent = std::function<void(QObject* sender, QChar& key)>;

// The character a key event types, as a key-press handler sees it; a null QChar for keys that type
// nothing (arrows, function keys, modifiers).
QChar KeyChar(const QKeyEvent& event);

// Runs a control's key-down handler and then its key-press handler for a key event, each through
// the application object. Returns true when a handler swallowed the key (or failed); the event is
// then accepted and the control must not handle it.
bool RunKeyHandlers(QObject* sender, QKeyEvent& event, const TKeyEvent& onKeyDown,
                    const TKeyPressEvent& onKeyPress);

// Runs a handler called from Qt through the application object, so that no exception crosses Qt's
// event loop. Returns true when the handler ended normally.
bool Dispatch(QObject* sender, const std::function<void()>& handler);

}  // namespace kavro::platform
