#include "forms/NumEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>

#include "platform/core/format_float.h"
#include "platform/core/format_settings.h"
#include "platform/ui/beep.h"

namespace kavro::forms {

namespace {

using platform::FloatToStrF;
using platform::GlobalFormatSettings;
using platform::MessageBeep;
using platform::TFloatFormat;

// Float formatting as the control asks for it: 20 significant digits.
constexpr int kPrecision = 20;

// The characters a key may type besides digits and the separators: Ctrl+C, Backspace, Ctrl+V and
// Ctrl+X.
bool IsEditingControl(QChar key) {
    return key == QChar(3) || key == QChar(8) || key == QChar(22) || key == QChar(24);
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

Qt::Alignment EditAlignment(TAlignment alignment) {
    switch (alignment) {
        case TAlignment::taLeftJustify:
            return Qt::AlignLeft | Qt::AlignVCenter;
        case TAlignment::taRightJustify:
            return Qt::AlignRight | Qt::AlignVCenter;
        case TAlignment::taCenter:
            return Qt::AlignHCenter | Qt::AlignVCenter;
    }
    return Qt::AlignRight | Qt::AlignVCenter;
}

// Focus moves caused by switching windows or opening a menu are not a move between controls.
bool MovesBetweenControls(const QFocusEvent& event) {
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}

// While the focus is pulled back into the box, the control that was about to get it is sent a
// focus-out although it never had the focus: that would run its exit handling. This filter drops
// that one event for the control it watches, for as long as it lives.
class FocusOutSwallower : public QObject {
  public:
    explicit FocusOutSwallower(QWidget* target) : target_(target) {
        if (target_) {
            target_->installEventFilter(this);
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return watched == target_ && event->type() == QEvent::FocusOut;
    }

  private:
    QPointer<QWidget> target_;
};

// The space a line edit keeps between its contents' edge and its text, on each side.
constexpr int kLineEditHorizontalMargin = 2;

}  // namespace

TNumEdit::TNumEdit(QWidget* parent) : TEdit(parent) {
    setAlignment(EditAlignment(FAlignment));
}

void TNumEdit::SetAlignment(TAlignment alignment) {
    if (alignment == FAlignment) {
        return;
    }
    FAlignment = alignment;
    setAlignment(EditAlignment(FAlignment));
    SelectAllIfFocused();
}

void TNumEdit::SetDecimals(std::uint8_t decimals) {
    const double value = Value();
    FDecimals = decimals;
    setText(FixedText(value));
    SelectAllIfFocused();
    update();
}

void TNumEdit::SetShowSeparator(bool show) {
    if (show == FShowSeparator) {
        return;
    }
    FShowSeparator = show;
    update();
}

double TNumEdit::Value() const {
    return TextToValue(text());
}

void TNumEdit::SetValue(double value) {
    setText(FixedText(value));
    SelectAllIfFocused();
    update();
}

QString TNumEdit::FixedText(double value) const {
    return FloatToStrF(value, TFloatFormat::ffFixed, kPrecision, FDecimals);
}

QString TNumEdit::DisplayText() const {
    return FloatToStrF(Value(), FShowSeparator ? TFloatFormat::ffNumber : TFloatFormat::ffFixed,
                       kPrecision, FDecimals);
}

double TNumEdit::TextToValue(const QString& text) const {
    // The designer shows the control's name in an empty box.
    if (!objectName().isEmpty() && text == objectName()) {
        return 0;
    }
    const QChar separator = GlobalFormatSettings().DecimalSeparator;
    QString digits = QStringLiteral("0");
    bool separatorSeen = false;
    for (const QChar c : text) {
        if (IsDigit(c)) {
            digits += c;
        } else if (c == separator && !separatorSeen) {
            digits += u'.';
            separatorSeen = true;
        }
    }
    const double value = digits.toDouble();
    if (digits != u"0" && text.startsWith(u'-')) {
        return -value;
    }
    return value;
}

int TNumEdit::Caret() const {
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

bool TNumEdit::AllSelected() const {
    return text().isEmpty() || (selectionStart() == 0 && selectedText().size() == text().size());
}

void TNumEdit::SelectAllIfFocused() {
    if (hasFocus()) {
        selectAll();
    }
}

void TNumEdit::KeyPress(QChar& key) {
    if (!key.isNull()) {
        FilterKey(key);
    }
    if (key == u'-') {
        ToggleSign(key);
    }
    if (!key.isNull() && key == GlobalFormatSettings().DecimalSeparator) {
        HandleDecimalSeparator(key);
    }
    if (!key.isNull() && key != QChar(8)) {
        LimitDecimals(key);
    }
    if (!key.isNull() && key.isPrint() && !Fits(key)) {
        // The box does not scroll: what does not fit in its visible width cannot be typed.
        key = QChar();
        MessageBeep();
    }
}

bool TNumEdit::Fits(QChar key) const {
    QString after = text();
    const int at = Caret();
    after.replace(at, hasSelectedText() ? selectedText().size() : 0, key);
    return QFontMetrics(font()).horizontalAdvance(after) <= TextWidthAvailable();
}

int TNumEdit::TextWidthAvailable() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    const QMargins margins = textMargins();
    // One pixel is kept for the caret after the last character.
    return contents.width() - margins.left() - margins.right() - 2 * kLineEditHorizontalMargin - 1;
}

void TNumEdit::FilterKey(QChar& key) {
    const QChar separator = GlobalFormatSettings().DecimalSeparator;
    if (key == u',' || key == u'.') {
        key = separator;
    }
    if (!(IsEditingControl(key) || key == u',' || key == u'-' || key == u'.' || key == separator ||
          IsDigit(key))) {
        key = QChar();
        MessageBeep();
        return;
    }
    // Nothing can be typed in front of the minus sign.
    if (Value() < 0 && Caret() == 0 && !hasSelectedText() && key != u'-') {
        key = QChar();
        MessageBeep();
        return;
    }
    if (key == separator && FDecimals == 0) {
        key = QChar();
        MessageBeep();
    }
}

void TNumEdit::ToggleSign(QChar& key) {
    if (AllSelected()) {
        return;  // the minus sign replaces the text
    }
    const int caret = Caret();
    const QString before = text();
    QString after = before;
    const double value = Value();
    if (value > 0) {
        after.prepend(u'-');
    } else if (value < 0) {
        after.remove(0, 1);
    }
    if (after != before) {
        setText(after);
        setCursorPosition(std::max(0, caret + int(after.size() - before.size())));
    }
    key = QChar();
}

void TNumEdit::HandleDecimalSeparator(QChar& key) {
    const QString current = text();
    const qsizetype separatorAt = current.indexOf(key);
    if (separatorAt >= 0 && !AllSelected()) {
        setCursorPosition(int(separatorAt + 1));
        key = QChar();
        return;
    }
    const int caret = Caret();
    if (separatorAt < 0 && !AllSelected() && current.size() - caret > FDecimals) {
        setText(current.left(caret + FDecimals));
        setCursorPosition(caret);
    }
}

void TNumEdit::LimitDecimals(QChar& key) {
    const QString current = text();
    const qsizetype separatorAt = current.indexOf(GlobalFormatSettings().DecimalSeparator);
    const int caret = Caret();
    if (separatorAt < 0 || caret <= separatorAt || hasSelectedText() ||
        current.size() - separatorAt - 1 < FDecimals) {
        return;
    }
    if (caret < current.size()) {
        setText(current.left(current.size() - 1));
        setCursorPosition(caret);
    } else {
        key = QChar();
        MessageBeep();
    }
}

bool TNumEdit::CheckRange() {
    if (FMinValue == 0 && FMaxValue == 0) {
        return true;
    }
    const double value = Value();
    if (FMinValue <= value && value <= FMaxValue) {
        return true;
    }
    if (OnOutOfRange) {
        platform::Dispatch(this, [this] { OnOutOfRange(this); });
    } else {
        MessageBeep();
    }
    selectAll();
    // The control that was about to get the focus never had it: it gets no exit.
    QWidget* next = QApplication::focusWidget();
    const FocusOutSwallower swallower(next != this ? next : nullptr);
    setFocus(Qt::OtherFocusReason);
    return false;
}

void TNumEdit::focusInEvent(QFocusEvent* event) {
    if (!MovesBetweenControls(*event)) {
        TEdit::focusInEvent(event);
        return;
    }
    setText(FixedText(Value()));
    selectOnClick_ = event->reason() == Qt::MouseFocusReason;
    TEdit::focusInEvent(event);
    selectAll();
}

void TNumEdit::focusOutEvent(QFocusEvent* event) {
    if (MovesBetweenControls(*event) && !CheckRange()) {
        // The owner's exit event does not run: the focus stays here, all selected (the edit
        // box's own handling drops the selection, so it is made again after it).
        QLineEdit::focusOutEvent(event);
        selectAll();
        return;
    }
    update();
    TEdit::focusOutEvent(event);
}

void TNumEdit::mousePressEvent(QMouseEvent* event) {
    const bool selectAllAfter = selectOnClick_ && event->button() == Qt::LeftButton;
    selectOnClick_ = false;
    TEdit::mousePressEvent(event);
    if (selectAllAfter) {
        selectAll();
    }
}

QPoint TNumEdit::GetTextMargins() const {
    // The border's width, then the edit box's own space before its text.
    const int border =
        hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) : 0;
    constexpr int kEditMargin = 2;
    return QPoint(kEditMargin + textMargins().left() + border, border);
}

int TNumEdit::TextStart(int textWidth) const {
    const QRect area = rect();
    const int left = area.x();
    const int right = area.x() + area.width();
    const int margin = GetTextMargins().x();
    switch (FAlignment) {
        case TAlignment::taLeftJustify:
            return left + margin;
        case TAlignment::taRightJustify:
            return right - textWidth - margin - 1;
        case TAlignment::taCenter:
            return (left + right - textWidth) / 2;
    }
    return left + margin;
}

void TNumEdit::paintEvent(QPaintEvent* event) {
    if (hasFocus()) {
        TEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    // The panel fills the box with the control's colour and draws its border.
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QString shown = DisplayText();
    const QFontMetrics metrics(font());
    const QPoint margins = GetTextMargins();
    painter.setClipRect(rect());
    painter.setFont(font());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(
        QPoint(TextStart(metrics.horizontalAdvance(shown)), margins.y() + metrics.ascent()), shown);
}

}  // namespace kavro::forms
