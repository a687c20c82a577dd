// Buttons whose click is an event slot. OnClick is read when the click happens, so a form may save
// the bound handler, wrap it, or bind another at any time.
#pragma once

#include <QIcon>
#include <QPushButton>
#include <QToolButton>

#include "platform/ui/dialogs.h"
#include "platform/ui/events.h"

namespace kavro::platform {

// A flat tool-bar button: caption with an '&' access key, glyph above the caption, hint.
class TSpeedButton : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)

  public:
    explicit TSpeedButton(QWidget* parent = nullptr);

    TNotifyEvent OnClick;

    // Runs the bound click handler, as a click would, but within the caller's handler: an
    // exception goes to the caller.
    void Click();

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    QString Hint() const { return toolTip(); }
    void SetHint(const QString& hint) { setToolTip(hint); }
    void SetGlyph(const QIcon& glyph) { setIcon(glyph); }
};

// An ordinary push button. A ModalResult other than mrNone closes its modal form with that result
// after the click handler ran.
class TButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)

  public:
    explicit TButton(QWidget* parent = nullptr);

    TNotifyEvent OnClick;
    TModalResult ModalResult = TModalResult::mrNone;

    void Click();

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    QString Hint() const { return toolTip(); }
    void SetHint(const QString& hint) { setToolTip(hint); }
};

}  // namespace kavro::platform
