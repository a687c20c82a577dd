// The white tool-bar strip at the top of the library's forms and dialogs ("Panel_ToolBar", 37
// pixels high) and the one way its buttons are made: flat, caption with an access key in navy
// bold, hint, glyph above the caption. Base forms, print forms, lookup dialogs and the error
// dialog build their strips here, so they look alike and change together.
#pragma once

#include <QColor>
#include <QIcon>
#include <QSize>
#include <QString>

#include "platform/ui/panel.h"

class QFrame;
class QHBoxLayout;

namespace kavro::platform {

class TSpeedButton;

// The navy of tool-bar captions and group captions.
QColor Navy();

// The tool bars' caption look: the button's own font in bold, navy text.
void SetToolBarCaptionStyle(QWidget& button);

class TToolBarStrip : public TPanel {
    Q_OBJECT

  public:
    static constexpr int kHeight = 37;

    // How the strip holds its row of buttons.
    enum class Frame {
        // The row fills the strip (the lookup dialogs).
        None,
        // A 5-pixel spacer "Panel_TopToolBar" above a 30-pixel row and the bottom line
        // "Bevel_Panel" below it (the base forms and the print base form).
        SpacerAndBevel,
    };

    // A white strip named "Panel_ToolBar", kHeight pixels high, whose buttons sit left to right in
    // a row named `rowName`.
    TToolBarStrip(QWidget* parent, const QString& rowName, Frame frame);

    TPanel* Row() const { return row_; }
    // Null without Frame::SpacerAndBevel.
    TPanel* TopSpacer() const { return topSpacer_; }
    QFrame* Bevel() const { return bevel_; }

    // Adds a tool-bar button after the last one. A null glyph leaves the button text only; an
    // invalid size lets the button size itself to its caption.
    TSpeedButton* AddButton(const QString& name, const QString& caption, const QString& hint,
                            const QIcon& glyph = QIcon(), QSize size = QSize());
    // Adds a vertical divider line `width` pixels wide after the last button.
    QFrame* AddDivider(const QString& name, int width);

  private:
    void Append(QWidget* widget);

    TPanel* row_ = nullptr;
    QHBoxLayout* rowLayout_ = nullptr;
    TPanel* topSpacer_ = nullptr;
    QFrame* bevel_ = nullptr;
};

}  // namespace kavro::platform
