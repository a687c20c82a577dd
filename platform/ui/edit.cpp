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
    if (!RunKeyHandlers(this, *event, OnKeyDown, OnKeyPress)) {
        QLineEdit::keyPressEvent(event);
    }
}

void TEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (OnEnter && MovesBetweenControls(*event)) {
        Dispatch(this, [this] { OnEnter(this); });
    }
}

void TEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (OnExit && MovesBetweenControls(*event)) {
        Dispatch(this, [this] { OnExit(this); });
    }
}

}  // namespace kavro::platform
