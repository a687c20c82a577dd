// Buttons whose click is an event slot. OnClick is read when the click happens, so a form may save
// the bound handler, wrap it, or bind another at any time.
#pragma once

#include <QFont>
#include <QIcon>
#include <QPushButton>
#include <QRect>
#include <QToolButton>

#include "platform/ui/dialogs.h"
#include "platform/ui/events.h"

namespace kavro::platform {

// A flat tool-bar button: caption with an '&' access key, glyph above the caption, hint.
//
// With the glyph above the caption the button lays both out itself, from its own size: the
// caption gets the room the glyph leaves, and its font is made smaller than the button's font
// where the caption would not fit otherwise, so that a caption of any language shows whole.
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

    // Where the glyph and the caption are drawn (glyph above caption); an empty glyph rectangle
    // when the button has no glyph.
    QRect GlyphRect() const;
    QRect CaptionRect() const;
    // The font the caption is drawn in: the button's font, or a smaller size of it where the
    // caption would not fit the caption rectangle otherwise.
    QFont CaptionFont() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // The height left for the caption under the glyph.
    int CaptionHeight() const;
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
