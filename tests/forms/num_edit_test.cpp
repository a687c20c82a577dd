/*
 * Tests the numeric edit box under settings that use a comma as the decimal separator and a full
 * stop between thousands. The fixture builds a window with the box and a plain line edit that
 * holds the focus first, so each test enters and leaves the box by moving the focus between the
 * two. The tests cover how text reads as a value, what entering and leaving do to the shown text,
 * the key rules, the range check on leaving, the width limit and the painting. Beeps are measured
 * as the difference in BeepCount around an action, so earlier beeps never count.
 */
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include "forms/NumEdit.h"
#include "platform/core/format_settings.h"
#include "platform/ui/beep.h"
#include "platform/ui/edit.h"
#include "platform/ui/ui_test_support.h"

namespace kavro::forms {
namespace {

using platform::BeepCount;
using platform::FormatSettings;
using platform::ScopedFormatSettings;

// With these settings "1.234,56" reads as 1234.56, and the full stop on screen only ever groups
// thousands.
FormatSettings Brazilian() {
    FormatSettings settings;
    settings.DecimalSeparator = u',';
    settings.ThousandSeparator = u'.';
    return settings;
}

// A window with the numeric edit and a second box to move the focus to.
class NumEditTest : public platform::test::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        auto* layout = new QHBoxLayout(&window_);
        edit_ = new TNumEdit(&window_);
        edit_->setObjectName(QStringLiteral("NumEdit1"));
        other_ = new QLineEdit(&window_);
        layout->addWidget(edit_);
        layout->addWidget(other_);
        window_.resize(300, 40);
        platform::test::ShowActive(window_);
        // The focus starts in the other box, so the first Enter() is a real focus change that runs
        // the box's entry handling.
        other_->setFocus(Qt::TabFocusReason);
    }

    void Enter() { edit_->setFocus(Qt::TabFocusReason); }
    void Leave() { other_->setFocus(Qt::TabFocusReason); }

    // Focuses the box with `text` and the caret at `caret`, nothing selected.
    void Place(const QString& text, int caret) {
        // Entering first and setting the text afterwards leaves the caret at `caret` instead of
        // the whole-text selection that entering produces.
        Enter();
        edit_->setText(text);
        edit_->setCursorPosition(caret);
    }

    // Declared before the widgets, so these settings are built before them and destroyed after
    // them.
    ScopedFormatSettings settings_{Brazilian()};
    QWidget window_;
    TNumEdit* edit_ = nullptr;
    QLineEdit* other_ = nullptr;
};

// The cases show that only a minus at the very start counts: "5-" reads 5 and " -5" reads 5. Only
// the first comma counts as the separator, so "1,2,3" reads 1.23. Letters are skipped, so "12a3"
// reads 123, while "NumEdit1" reads 0 even though it ends in a digit.
TEST_F(NumEditTest, TextReadsAsAValue) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},    {"-", 0},   {"1.234,56", 1234.56}, {"1,2,3", 1.23}, {"5-", 5}, {"12a3", 123},
        {" -5", 5}, {"-5", -5}, {"-0,5", -0.5},        {"NumEdit1", 0},
    };
    for (const auto& c : cases) {
        edit_->setText(QString::fromLatin1(c.text));
        EXPECT_DOUBLE_EQ(edit_->Value(), c.value) << c.text;
    }
}

// Entering drops the thousands separators, pads to two decimals and selects it all, so "1.234,5"
// becomes "1234,50". Leaving paints the grouped form unless SetShowSeparator(false) turns it off.
// SetValue(-7.125) rounds to "-7,13", and SetDecimals(0) rewrites the text at once to "-7".
TEST_F(NumEditTest, FocusShowsFixedTextSelectedAndLeavingPaintsItFormatted) {
    edit_->setText(QStringLiteral("1.234,5"));
    Enter();
    EXPECT_EQ(edit_->text(), QStringLiteral("1234,50"));
    EXPECT_EQ(edit_->selectedText(), QStringLiteral("1234,50"));
    Leave();
    EXPECT_EQ(edit_->DisplayText(), QStringLiteral("1.234,50"));
    edit_->SetShowSeparator(false);
    EXPECT_EQ(edit_->DisplayText(), QStringLiteral("1234,50"));

    edit_->SetValue(-7.125);
    EXPECT_EQ(edit_->text(), QStringLiteral("-7,13"));
    edit_->SetDecimals(0);
    EXPECT_EQ(edit_->text(), QStringLiteral("-7"));
}

// One typing case: the box focused with a text and the caret placed, keys typed, the result.
struct TypingCase {
    const char* name;
    const char* text;
    int caret;  // -1: the whole text selected, as on entering the box
    int decimals;
    const char* keys;
    const char* expected;
    int expectedCaret;  // -1: not checked
    // How many beeps the keys should cause, one for each refused key.
    int beeps;
};

// Minus toggles the sign and moves the caret with the text: "25" with the caret at 1 gives "-25"
// at 2, and "-25" at 2 gives "25" at 1. A separator typed at 1 in "1234" keeps two decimals and
// gives "1,23". With no decimals both "," and "." are refused, which gives two beeps.
TEST_F(NumEditTest, KeyRules) {
    const TypingCase cases[] = {
        {"minus replaces a selected text", "12,00", -1, 2, "-", "-", 1, 0},
        {"then digits make a negative number", "12,00", -1, 2, "-34", "-34", 3, 0},
        {"minus inside a positive value", "25", 1, 2, "-", "-25", 2, 0},
        {"minus inside a negative value", "-25", 2, 2, "-", "25", 1, 0},
        {"minus on zero changes nothing", "0", 1, 2, "-", "0", 1, 0},
        {"a digit inside a full decimal part", "12,34", 4, 2, "5", "12,35", 5, 0},
        {"a digit after a full decimal part", "12,34", 5, 2, "5", "12,34", 5, 1},
        {"the separator jumps past the separator", "12,34", 0, 2, ",", "12,34", 3, 0},
        {"the full stop is the separator too", "12,34", 1, 2, ".", "12,34", 3, 0},
        {"a separator cuts what would be too many decimals", "1234", 1, 2, ",", "1,23", 2, 0},
        {"a full stop types the decimal separator", "12", 2, 2, ".5", "12,5", 4, 0},
        {"no separator without decimals", "12", 2, 0, ",.", "12", 2, 2},
        {"letters are refused", "12", 2, 2, "a", "12", 2, 1},
        {"nothing in front of the minus sign", "-5", 0, 2, "3", "-5", 0, 1},
        {"but a minus sign there toggles", "-5", 0, 2, "-", "5", 0, 0},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.name);
        edit_->SetDecimals(std::uint8_t(c.decimals));
        // Place takes a real position, so a caret of -1 becomes 0 here and the whole text is
        // selected afterwards.
        Place(QString::fromLatin1(c.text), c.caret < 0 ? 0 : c.caret);
        if (c.caret < 0) {
            edit_->selectAll();
        }
        const int beeps = BeepCount();
        QTest::keyClicks(edit_, QString::fromLatin1(c.keys));
        EXPECT_EQ(edit_->text(), QString::fromLatin1(c.expected));
        if (c.expectedCaret >= 0) {
            EXPECT_EQ(edit_->cursorPosition(), c.expectedCaret);
        }
        EXPECT_EQ(BeepCount() - beeps, c.beeps);
        // Leaving after each case makes the next Place a fresh entry under that case's decimals.
        Leave();
    }
}

// Backspace removes exactly one character at every caret from 1 to 5, even at 3, where it deletes
// the comma. Return and Escape each beep once and leave the text unchanged.
TEST_F(NumEditTest, BackspaceDeletesAnywhereAndEnterAndEscBeep) {
    for (int caret = 1; caret <= 5; ++caret) {
        Place(QStringLiteral("12,34"), caret);
        QTest::keyClick(edit_, Qt::Key_Backspace);
        EXPECT_EQ(edit_->text().size(), 4) << caret;
        Leave();
    }
    Place(QStringLiteral("12,34"), 2);
    const int beeps = BeepCount();
    QTest::keyClick(edit_, Qt::Key_Return);
    QTest::keyClick(edit_, Qt::Key_Escape);
    EXPECT_EQ(BeepCount() - beeps, 2);
    EXPECT_EQ(edit_->text(), QStringLiteral("12,34"));
}

TEST_F(NumEditTest, TheOwnersKeyPressEventComesFirst) {
    // The key arrives by reference, and the box applies its rules to the changed key, so typing
    // "99" ends as "11".
    edit_->OnKeyPress = [](QObject*, QChar& key) {
        if (key == u'9') {
            key = u'1';
        }
    };
    Place(QString(), 0);
    QTest::keyClicks(edit_, QStringLiteral("99"));
    EXPECT_EQ(edit_->text(), QStringLiteral("11"));
}

// With both bounds at 0 there is no check, so -1e9 passes. Once one bound is set, the other still
// applies at 0: min 1 and max 0 reject both 5 and 0. A failed check keeps the focus, selects the
// whole text and calls OnOutOfRange once with the box as sender. It calls OnExit zero times.
TEST_F(NumEditTest, TheRangeCheckKeepsTheFocusAndSkipsTheExitEvent) {
    int exits = 0;
    int outOfRange = 0;
    edit_->OnExit = [&](QObject*) { ++exits; };
    edit_->OnOutOfRange = [&](QObject* sender) {
        EXPECT_EQ(sender, edit_);
        ++outOfRange;
    };
    const struct {
        double min;
        double max;
        double value;
        bool passes;
    } cases[] = {
        {0, 0, -1e9, true}, {1, 10, 5, true}, {1, 10, 11, false},
        {1, 0, 5, false},   {1, 0, 0, false},  // a bound left at 0 still applies
        {-5, 0, -5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        edit_->SetMinValue(c.min);
        edit_->SetMaxValue(c.max);
        Enter();
        edit_->SetValue(c.value);
        const int exitsBefore = exits;
        const int outBefore = outOfRange;
        Leave();
        EXPECT_EQ(exits - exitsBefore, c.passes ? 1 : 0);
        EXPECT_EQ(outOfRange - outBefore, c.passes ? 0 : 1);
        EXPECT_EQ(edit_->hasFocus(), !c.passes);
        if (!c.passes) {
            EXPECT_EQ(edit_->selectedText(), edit_->text());
            // Setting both bounds back to 0 turns the check off, so this Leave succeeds and the
            // next case starts from the other box.
            edit_->SetMinValue(0);
            edit_->SetMaxValue(0);
            Leave();
        }
    }
    // Without a handler the failed check beeps.
    edit_->OnOutOfRange = nullptr;
    edit_->SetMinValue(1);
    edit_->SetMaxValue(2);
    Enter();
    edit_->SetValue(3);
    const int beeps = BeepCount();
    Leave();
    EXPECT_EQ(BeepCount() - beeps, 1);
    EXPECT_TRUE(edit_->hasFocus());
}

// While the value is out of range, the next control gets neither OnEnter nor OnExit. After the fix
// it gets one enter and no exit, because it still holds the focus.
TEST_F(NumEditTest, AFailedRangeCheckSendsNoEnterOrExitToTheNextControl) {
    auto* next = new platform::TEdit(&window_);
    window_.layout()->addWidget(next);
    next->show();
    int enters = 0;
    int exits = 0;
    next->OnEnter = [&](QObject*) { ++enters; };
    next->OnExit = [&](QObject*) { ++exits; };
    edit_->SetMinValue(1);
    edit_->SetMaxValue(10);
    Enter();
    edit_->SetValue(11);
    next->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(edit_->hasFocus());
    EXPECT_EQ(enters, 0);
    EXPECT_EQ(exits, 0);
    // Once the value is in range the focus moves on as usual.
    edit_->SetValue(5);
    next->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 0);
}

// The rules work from the selection's start, not from the caret at `to`. In "12345" selected from
// 1 to 3, minus gives "-12345" with the caret at 2, that is the start plus one for the sign. In
// "123456", a comma at 2 keeps two decimals.
TEST_F(NumEditTest, TheKeyRulesActAtTheSelectionsStart) {
    const struct {
        const char* name;
        const char* text;
        int from;  // the selection runs from `from` to `to`, the caret ends at `to`
        int to;
        const char* keys;
        const char* expected;
        int expectedCaret;
    } cases[] = {
        {"the minus sign keeps the caret at the selected digit", "12345", 1, 3, "-", "-12345", 2},
        {"the separator cuts after the selection's start", "123456", 2, 4, ",", "12,34", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Place(QString::fromLatin1(c.text), c.from);
        edit_->setSelection(c.from, c.to - c.from);
        ASSERT_EQ(edit_->cursorPosition(), c.to);
        QTest::keyClicks(edit_, QString::fromLatin1(c.keys));
        EXPECT_EQ(edit_->text(), QString::fromLatin1(c.expected));
        EXPECT_EQ(edit_->cursorPosition(), c.expectedCaret);
        Leave();
    }
}

// Digits that would not fit the visible width are refused with one beep each, so the beeps equal
// the typed count minus the kept count. `digitsRefusedFrom` is only an upper bound on how many
// digits were kept.
TEST_F(NumEditTest, TypingStopsAtTheVisibleWidth) {
    const struct {
        const char* name;
        int width;
        int fontPixels;
        int digitsRefusedFrom;  // this many digits never fit
    } boxes[] = {
        {"the preview's page box", 34, 13, 11},
        {"a wider box", 120, 11, 30},
    };
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.name);
        // A new box for each case, destroyed at the end of the iteration, so each one starts
        // empty.
        TNumEdit narrow(&window_);
        narrow.setFixedSize(box.width, 24);
        QFont font = narrow.font();
        font.setBold(true);
        font.setPixelSize(box.fontPixels);
        narrow.setFont(font);
        narrow.SetDecimals(0);
        narrow.SetAlignment(TAlignment::taCenter);
        narrow.show();
        narrow.setFocus(Qt::TabFocusReason);
        narrow.selectAll();
        const QString typed = QStringLiteral("123456789012345678901234567890");
        const int beeps = BeepCount();
        QTest::keyClicks(&narrow, typed);
        const QString kept = narrow.text();
        ASSERT_GE(kept.size(), 2);
        EXPECT_LT(kept.size(), box.digitsRefusedFrom);
        EXPECT_TRUE(typed.startsWith(kept));
        EXPECT_EQ(BeepCount() - beeps, typed.size() - kept.size());
        // The box is full: what was kept fits inside it, one digit more would not.
        const QFontMetrics metrics(font);
        EXPECT_LT(metrics.horizontalAdvance(kept), box.width);
        // One digit more must reach past the width less a 12-pixel margin, which shows the box
        // stopped when it was full and not earlier.
        EXPECT_GT(metrics.horizontalAdvance(kept + u'0'), box.width - 12);
        // Deleting makes room again.
        QTest::keyClick(&narrow, Qt::Key_Backspace);
        QTest::keyClick(&narrow, Qt::Key_7);
        EXPECT_EQ(narrow.text(), kept.left(kept.size() - 1) + u'7');
        Leave();
    }
}

// The first click focuses the box and selects it all, as tabbing in does. A second click on the
// focused box only places the caret and clears the selection.
TEST_F(NumEditTest, AClickIntoTheBoxSelectsItAll) {
    edit_->SetValue(1234.5);
    QTest::mouseClick(edit_, Qt::LeftButton, {}, QPoint(5, edit_->height() / 2));
    ASSERT_TRUE(edit_->hasFocus());
    EXPECT_EQ(edit_->selectedText(), QStringLiteral("1234,50"));
    // A second click inside the focused box places the caret.
    QTest::mouseClick(edit_, Qt::LeftButton, {}, QPoint(5, edit_->height() / 2));
    EXPECT_TRUE(edit_->selectedText().isEmpty());
}

// The columns of the box that hold dark text pixels.
std::pair<int, int> InkColumns(QWidget& widget) {
    const QImage image = widget.grab().toImage();
    int first = image.width();
    int last = -1;
    for (int y = 3; y < image.height() - 3; ++y) {
        for (int x = 3; x < image.width() - 3; ++x) {
            if (qGray(image.pixel(x, y)) < 100) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

// For each alignment the painted text must start within 3 pixels of TextStart and end within 4 of
// start plus the text width. The final check runs after taCenter was set, so the centred start
// lies left of where right-aligned text would begin.
TEST_F(NumEditTest, WithoutTheFocusTheFormattedValueIsPaintedWhereTheAlignmentSays) {
    edit_->SetValue(1234.5);
    Leave();
    const int width = QFontMetrics(edit_->font()).horizontalAdvance(edit_->DisplayText());
    for (TAlignment alignment :
         {TAlignment::taLeftJustify, TAlignment::taRightJustify, TAlignment::taCenter}) {
        edit_->SetAlignment(alignment);
        const auto [first, last] = InkColumns(*edit_);
        const int start = edit_->TextStart(width);
        EXPECT_NEAR(first, start, 3) << int(alignment);
        EXPECT_NEAR(last, start + width, 4) << int(alignment);
    }
    EXPECT_LT(edit_->TextStart(width), edit_->width() - width);
}

}  // namespace
}  // namespace kavro::forms
