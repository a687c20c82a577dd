/*
 * Builds the tool-bar strip as a vertical stack: an optional white spacer, the button row, a
 * stretch and a sunken bevel line at the bottom. The row's horizontal layout always ends in a
 * stretch, and every AddButton, AddDivider and AddSeparator goes through Append, which inserts
 * just before that stretch, so items pack to the left in the order they were added. Place can
 * later move an item inside that order. Buttons get their glyph, size and the bold navy caption
 * style before they are appended.
 */
#include "platform/ui/tool_bar.h"

#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QPalette>
#include <QVBoxLayout>

#include "platform/ui/buttons.h"

namespace kavro::platform {

namespace {

constexpr int kSpacerHeight = 5;
constexpr int kFramedRowHeight = 30;
constexpr int kBevelHeight = 3;

}  // namespace

QColor Navy() {
    return QColor(0, 0, 128);
}

void SetToolBarCaptionStyle(QWidget& button) {
    QFont font = button.font();
    font.setBold(true);
    button.setFont(font);
    QPalette palette = button.palette();
    palette.setColor(QPalette::ButtonText, Navy());
    button.setPalette(palette);
}

TToolBarStrip::TToolBarStrip(QWidget* parent, const QString& rowName, Frame frame)
    : TPanel(parent) {
    setObjectName(QStringLiteral("Panel_ToolBar"));
    SetColor(Qt::white);
    // The strip's height is fixed whatever its frame, so the row, spacer and bevel share kHeight
    // pixels.
    setFixedHeight(kHeight);
    auto* strip = new QVBoxLayout(this);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);

    if (frame == Frame::SpacerAndBevel) {
        topSpacer_ = new TPanel(this);
        topSpacer_->setObjectName(QStringLiteral("Panel_TopToolBar"));
        topSpacer_->SetColor(Qt::white);
        topSpacer_->setFixedHeight(kSpacerHeight);
        strip->addWidget(topSpacer_);
    }

    row_ = new TPanel(this);
    row_->setObjectName(rowName);
    row_->SetColor(Qt::white);
    rowLayout_ = new QHBoxLayout(row_);
    // Buttons sit side by side from the left; a hidden one leaves no gap, as on a tool bar.
    if (frame == Frame::SpacerAndBevel) {
        row_->setFixedHeight(kFramedRowHeight);
        rowLayout_->setContentsMargins(0, 0, 0, 0);
        rowLayout_->setSpacing(0);
    } else {
        rowLayout_->setContentsMargins(2, 0, 2, 0);
        rowLayout_->setSpacing(2);
    }
    // This trailing stretch takes the free width, which keeps the items at the left edge; Append
    // and Place both rely on it staying last.
    rowLayout_->addStretch(1);
    strip->addWidget(row_);

    if (frame == Frame::SpacerAndBevel) {
        // The stretch between row and bevel pushes the bevel line to the bottom of the strip.
        strip->addStretch(1);
        bevel_ = new QFrame(this);
        bevel_->setObjectName(QStringLiteral("Bevel_Panel"));
        bevel_->setFrameShape(QFrame::HLine);
        bevel_->setFrameShadow(QFrame::Sunken);
        bevel_->setFixedHeight(kBevelHeight);
        strip->addWidget(bevel_);
    }
}

void TToolBarStrip::Append(QWidget* widget) {
    // The row ends with its stretch; every button goes before it.
    Q_ASSERT(rowLayout_->count() >= 1);
    // With two buttons the layout holds button, button, stretch (count 3), so the new item goes in
    // at index 2, ahead of the stretch.
    rowLayout_->insertWidget(rowLayout_->count() - 1, widget);
}

TSpeedButton* TToolBarStrip::AddButton(const QString& name, const QString& caption,
                                       const QString& hint, std::optional<TGlyph> glyph,
                                       QSize size) {
    auto* button = new TSpeedButton(row_);
    button->setObjectName(name);
    button->SetCaption(caption);
    button->SetHint(hint);
    if (glyph) {
        button->SetGlyph(GlyphIcon(*glyph));
        // Glyphs are drawn at the shared tool-bar size, not at the icon's own size.
        button->setIconSize(kToolBarGlyphSize);
    }
    // The default QSize() is invalid, so a caller who passes no size leaves the button free to
    // size itself.
    if (size.isValid()) {
        button->setFixedSize(size);
    }
    SetToolBarCaptionStyle(*button);
    Append(button);
    return button;
}

QFrame* TToolBarStrip::AddDivider(const QString& name, int width) {
    auto* divider = new QFrame(row_);
    divider->setObjectName(name);
    divider->setFrameShape(QFrame::VLine);
    divider->setFixedWidth(width);
    Append(divider);
    return divider;
}

TPanel* TToolBarStrip::AddSeparator(const QString& name, int width) {
    auto* gap = new TPanel(row_);
    gap->setObjectName(name);
    gap->SetColor(Qt::white);
    gap->setFixedWidth(width);
    Append(gap);
    return gap;
}

// The item is taken out and inserted again at `position` among the remaining items: with A, B, C
// and the stretch, Place(C, 0) gives C, A, B, stretch.
void TToolBarStrip::Place(QWidget* item, int position) {
    const int from = rowLayout_->indexOf(item);
    Q_ASSERT(from >= 0);
    // The trailing stretch stays last.
    Q_ASSERT(position >= 0 && position < rowLayout_->count() - 1);
    rowLayout_->removeWidget(item);
    rowLayout_->insertWidget(position, item);
}

}  // namespace kavro::platform
