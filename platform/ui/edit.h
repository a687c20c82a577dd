// A one-line edit box with the events forms bind: key down, key press, change, enter and exit.
#pragma once

#include <QLineEdit>

#include "platform/ui/events.h"

namespace kavro::platform {

class TEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)

  public:
    explicit TEdit(QWidget* parent = nullptr);

    // Key down runs first; setting the key to 0 swallows it. Then key press with the typed
    // character; setting it to QChar() swallows it.
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    // The text changed, by typing or by the program.
    TNotifyEvent OnChange;
    // The box got, or lost, the focus within its window.
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    QString Text() const { return text(); }
    void SetText(const QString& text) { setText(text); }
    QString Hint() const { return toolTip(); }
    void SetHint(const QString& hint) { setToolTip(hint); }

    // Selects the whole text now and, when the box has not got the focus yet, again once it gets
    // it: activating a window resets the input state of its focused box, selection included.
    void SelectAllOnFocus();

  protected:
    // The control's own handling of a typed character, after the key-press event; it may change
    // the character or set it to QChar() to drop it. A changed character is typed in place of the
    // key's own.
    virtual void KeyPress(QChar& key) {}

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    bool selectOnFocus_ = false;
};

}  // namespace kavro::platform
