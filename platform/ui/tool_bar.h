// The white tool-bar strip at the top of the library's forms and dialogs ("Panel_ToolBar", 37
// pixels high) and the one way its buttons are made: flat, caption with an access key in navy
// bold, hint, glyph above the caption. Base forms, print forms, lookup dialogs and the error
// dialog build their strips here, so they look alike and change together.
#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <optional>

#include "platform/ui/glyphs.h"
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
    // The buttons and the divider of the framed strips (base forms, print base form).
    static constexpr QSize kFormButtonSize{65, 26};
    static constexpr int kDividerWidth = 8;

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

    // Adds a tool-bar button after the last item, with the glyph above its caption (none leaves
    // the caption alone). An invalid size lets the button size itself to its caption.
    TSpeedButton* AddButton(const QString& name, const QString& caption, const QString& hint,
                            std::optional<TGlyph> glyph = std::nullopt, QSize size = QSize());
    // Adds a vertical divider line `width` pixels wide after the last item.
    QFrame* AddDivider(const QString& name, int width);
    // Adds a white gap `width` pixels wide after the last item.
    TPanel* AddSeparator(const QString& name, int width);
    // Moves an item of the row to `position` (0 is the left edge) among the row's items.
    void Place(QWidget* item, int position);

  private:
    void Append(QWidget* widget);

    TPanel* row_ = nullptr;
    QHBoxLayout* rowLayout_ = nullptr;
    TPanel* topSpacer_ = nullptr;
    QFrame* bevel_ = nullptr;
};

}  // namespace kavro::platform
