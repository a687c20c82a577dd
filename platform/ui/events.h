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

// Runs a handler called from Qt through the application object, so that no exception crosses Qt's
// event loop. Returns true when the handler ended normally.
bool Dispatch(QObject* sender, const std::function<void()>& handler);

}  // namespace kavro::platform
