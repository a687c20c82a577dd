// TNumEdit: a one-line edit box for one number. With the focus it shows the number as plain
// editable text (fixed point, no thousands separators) and lets only a well-formed number be
// typed; without the focus it paints the value formatted, with thousands separators if asked,
// aligned as set. It can check the value against a range when the focus leaves it.
//
// Separators are those of the process's format settings.
#pragma once

#include <QMargins>
#include <QString>
#include <cstdint>

#include "platform/ui/alignment.h"
#include "platform/ui/edit.h"
#include "platform/ui/events.h"

namespace kavro::forms {

using platform::TAlignment;
using platform::TNotifyEvent;

class TNumEdit : public platform::TEdit {
    Q_OBJECT

  public:
    explicit TNumEdit(QWidget* parent = nullptr);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment alignment);
    std::uint8_t Decimals() const { return FDecimals; }
    void SetDecimals(std::uint8_t decimals);
    bool ShowSeparator() const { return FShowSeparator; }
    void SetShowSeparator(bool show);
    // Read: the text parsed (nothing is cached). Written: the text becomes the value in fixed
    // format.
    double Value() const;
    void SetValue(double value);
    // The range checked when the focus leaves; both 0 turns the check off.
    double MinValue() const { return FMinValue; }
    void SetMinValue(double value) { FMinValue = value; }
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double value) { FMaxValue = value; }

    // Called with the control when the range check fails; without it the check beeps.
    TNotifyEvent OnOutOfRange;

    // The text painted while the control does not have the focus.
    QString DisplayText() const;
    // The value in fixed format: exactly Decimals digits after the decimal separator, no
    // thousands separators, a leading minus sign for negative values.
    QString FixedText(double value) const;

    // Where the text painted without the focus starts, for a text `textWidth` pixels wide.
    int TextStart(int textWidth) const;

  protected:
    // The key rules, on the character left by the owner's key-press event.
    void KeyPress(QChar& key) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    double TextToValue(const QString& text) const;
    void FilterKey(QChar& key);
    void ToggleSign(QChar& key);
    void HandleDecimalSeparator(QChar& key);
    void LimitDecimals(QChar& key);
    bool CheckRange();
    // Horizontal and vertical margins of the painted text.
    QPoint GetTextMargins() const;

    // Where the key rules act: the selection's start, or the caret when nothing is selected.
    int Caret() const;
    bool AllSelected() const;
    // Whether the text with `key` typed at the caret still fits the box's visible width.
    bool Fits(QChar key) const;
    int TextWidthAvailable() const;
    void SelectAllIfFocused();

    TAlignment FAlignment = TAlignment::taRightJustify;
    std::uint8_t FDecimals = 2;
    bool FShowSeparator = true;
    double FMinValue = 0;
    double FMaxValue = 0;
    // A click that brought the focus selects the whole text once the click is handled.
    bool selectOnClick_ = false;
};

}  // namespace kavro::forms
