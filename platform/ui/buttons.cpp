#include "platform/ui/buttons.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <algorithm>

#include "platform/ui/form.h"

namespace kavro::platform {

namespace {

// Room between the button's edges and what it shows (the style's raised frame), and between the
// glyph and the caption. A tool-bar button is short: its glyph and caption fill it.
constexpr int kEdgeX = 2;
constexpr int kEdgeY = 1;
constexpr int kGap = 0;
// Captions are never drawn smaller than this: below it they cannot be read.
constexpr int kSmallestCaptionPixels = 8;

}  // namespace

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);  // flat
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setFocusPolicy(Qt::NoFocus);  // a speed button never takes the focus from the edited field
    connect(this, &QToolButton::clicked, this, [this] { Dispatch(this, [this] { Click(); }); });
}

void TSpeedButton::Click() {
    if (OnClick) {
        OnClick(this);
    }
}

int TSpeedButton::CaptionHeight() const {
    const int glyph = icon().isNull() ? 0 : iconSize().height() + kGap;
    return height() - 2 * kEdgeY - glyph;
}

QFont TSpeedButton::CaptionFont() const {
    QFont caption = font();
    const int width = this->width() - 2 * kEdgeX;
    const int height = CaptionHeight();
    const auto fits = [&](const QFont& candidate) {
        const QSize needed = QFontMetrics(candidate).size(Qt::TextShowMnemonic, text());
        return needed.width() <= width && needed.height() <= height;
    };
    if (fits(caption)) {
        return caption;
    }
    for (int pixels = QFontInfo(caption).pixelSize() - 1; pixels >= kSmallestCaptionPixels;
         --pixels) {
        caption.setPixelSize(pixels);
        if (fits(caption)) {
            return caption;
        }
    }
    return caption;  // the smallest readable size; the caption is too long for the button
}

QRect TSpeedButton::GlyphRect() const {
    if (icon().isNull()) {
        return {};
    }
    // Glyph and caption sit together in the middle of the button.
    const int captionHeight = QFontMetrics(CaptionFont()).height();
    const int block = iconSize().height() + kGap + captionHeight;
    const int top = std::max(kEdgeY, (height() - block) / 2);
    return {QPoint((width() - iconSize().width()) / 2, top), iconSize()};
}

QRect TSpeedButton::CaptionRect() const {
    const QRect inside = rect().adjusted(kEdgeX, kEdgeY, -kEdgeX, -kEdgeY);
    const QRect glyph = GlyphRect();
    if (glyph.isEmpty()) {
        return inside;
    }
    return {QPoint(inside.left(), glyph.bottom() + 1 + kGap), inside.bottomRight()};
}

void TSpeedButton::paintEvent(QPaintEvent* event) {
    if (toolButtonStyle() != Qt::ToolButtonTextUnderIcon) {
        QToolButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The style draws the button's face (raised while hovered, sunken while down); the glyph and
    // the caption go where this button's layout puts them.
    QStyleOptionToolButton face = option;
    face.text.clear();
    face.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, face);

    const QIcon::Mode mode = !isEnabled()                                     ? QIcon::Disabled
                             : option.state.testFlag(QStyle::State_MouseOver) ? QIcon::Active
                                                                              : QIcon::Normal;
    icon().paint(&painter, GlyphRect(), Qt::AlignCenter, mode);
    painter.setFont(CaptionFont());
    int flags = Qt::AlignHCenter | Qt::AlignTop;
    flags |= style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this) ? Qt::TextShowMnemonic
                                                                             : Qt::TextHideMnemonic;
    style()->drawItemText(&painter, CaptionRect(), flags, palette(), isEnabled(), text(),
                          QPalette::ButtonText);
}

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { Dispatch(this, [this] { Click(); }); });
}

void TButton::Click() {
    if (OnClick) {
        OnClick(this);
    }
    if (ModalResult != TModalResult::mrNone) {
        if (auto* form = qobject_cast<TForm*>(window())) {
            form->SetModalResult(ModalResult);
        }
    }
}

}  // namespace kavro::platform
