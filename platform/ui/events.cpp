/*
 * Turns Qt key events into characters and key-handler calls, and runs each handler through
 * Dispatch. RunKeyHandlers runs key down and then key press, and reports whether either one
 * swallowed the event. Dispatch goes through the application object when there is one, and
 * otherwise runs the handler itself.
 */
#include "platform/ui/events.h"

#include <QDebug>
#include <QKeyEvent>
#include <exception>

#include "platform/ui/application.h"

namespace kavro::platform {

QChar KeyChar(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Return and the keypad Enter both give '\r', the character the Enter rule looks for.
            return QChar(u'\r');
        case Qt::Key_Escape:
            return QChar(u'\x1b');
        case Qt::Key_Backspace:
            return QChar(u'\b');
        case Qt::Key_Tab:
            return QChar(u'\t');
        default:
            break;
    }
    // Ctrl with a letter types the control character of the letter (Ctrl+C is 3), whatever text
    // the key event carries.
    if ((event.modifiers() & Qt::ControlModifier) && event.key() >= Qt::Key_A &&
        event.key() <= Qt::Key_Z && !(event.modifiers() & Qt::AltModifier)) {
        // Ctrl+M gives 13, the same '\r' as Enter. With Alt held as well, the key's text is used
        // instead.
        return QChar(char16_t(event.key() - Qt::Key_A + 1));
    }
    const QString text = event.text();
    // Only the first UTF-16 unit of the text is kept; a key with no text gives the null character.
    return text.isEmpty() ? QChar() : text.front();
}

bool RunKeyHandlers(QObject* sender, QKeyEvent& event, const TKeyEvent& onKeyDown,
                    const TKeyPressEvent& onKeyPress) {
    if (onKeyDown) {
        int key = event.key();
        const Qt::KeyboardModifiers shift = event.modifiers();
        if (!Dispatch(sender, [&] { onKeyDown(sender, key, shift); }) || key == 0) {
            event.accept();
            return true;
        }
    }
    if (onKeyPress) {
        QChar typed = KeyChar(event);
        // Only swallowing counts here: a character the handler changes is not carried back into
        // the event.
        if (!typed.isNull() &&
            (!Dispatch(sender, [&] { onKeyPress(sender, typed); }) || typed.isNull())) {
            event.accept();
            return true;
        }
    }
    // False tells the caller to handle the key itself.
    return false;
}

bool Dispatch(QObject* sender, const std::function<void()>& handler) {
    if (TApplication* app = TApplication::Current()) {
        return app->Invoke(sender, handler);
    }
    // Without an application object there is nobody to show the error to; still, nothing may
    // cross Qt's event loop.
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        qCritical("Unhandled exception without an application object: %s", e.what());
    } catch (...) {
        qCritical("Unhandled exception without an application object");
    }
    // Reached only when the handler threw.
    return false;
}

}  // namespace kavro::platform
