/*
 * Routes the line edit's Qt events to the form's handlers, each through Dispatch. A key goes first
 * to OnKeyDown, then its character to OnKeyPress, then to the overridable KeyPress. Only after
 * that does it reach the line edit's own handling, or an insert of a replaced character; any step
 * may swallow it. Focus events select the text when armed and raise OnEnter and OnExit.
 */
#include "platform/ui/edit.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace kavro::platform {

namespace {

// Focus moves caused by switching windows or opening a menu are not a move between controls.
bool MovesBetweenControls(const QFocusEvent& event) {
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}

}  // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange) {
            Dispatch(this, [this] { OnChange(this); });
        }
    });
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    if (OnKeyDown) {
        int key = event->key();
        const Qt::KeyboardModifiers shift = event->modifiers();
        // A key swallowed here, or one whose handler Dispatch reports as failed, never reaches the
        // text.
        if (!Dispatch(this, [&] { OnKeyDown(this, key, shift); }) || key == 0) {
            event->accept();
            return;
        }
    }
    const QChar original = KeyChar(*event);
    // Keys with no character, such as arrows, skip the key-press steps.
    if (original.isNull()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QChar typed = original;
    if (OnKeyPress && (!Dispatch(this, [&] { OnKeyPress(this, typed); }) || typed.isNull())) {
        event->accept();
        return;
    }
    KeyPress(typed);
    if (typed.isNull()) {
        event->accept();
        return;
    }
    // A handler that turns 'a' into 'A' inserts "A". A change to a character that is not printable
    // leaves the key's own handling in place.
    if (typed == original || !typed.isPrint()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // A handler typed another character in place of the key's own.
    insert(QString(typed));
    event->accept();
}

void TEdit::SelectAllOnFocus() {
    selectAll();
    // Armed only when the focus is elsewhere, for the selection focusInEvent makes when the focus
    // arrives.
    selectOnFocus_ = !hasFocus();
}

void TEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (selectOnFocus_) {
        selectOnFocus_ = false;
        selectAll();
    }
    if (OnEnter && MovesBetweenControls(*event)) {
        Dispatch(this, [this] { OnEnter(this); });
    }
}

void TEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Leaving the box cancels a selection that was armed but not used.
    selectOnFocus_ = false;
    if (OnExit && MovesBetweenControls(*event)) {
        Dispatch(this, [this] { OnExit(this); });
    }
}

}  // namespace kavro::platform
