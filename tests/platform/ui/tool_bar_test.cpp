// The tool-bar strip the forms and dialogs share: its size, colour and parts, the look of its
// buttons and the order they sit in.
#include <QFrame>
#include <QPalette>
#include <QWidget>
#include <memory>

#include "platform/ui/buttons.h"
#include "platform/ui/tool_bar.h"
#include "ui_test_support.h"

namespace kavro::platform::test {
namespace {

// Each test starts with a 400 by 200 window that stays hidden until Show, so strips are built as
// forms build them.
class ToolBarStripTest : public ::testing::Test {
  protected:
    void SetUp() override { NewWindow(); }
    // Strips are made before their window shows, as forms make them.
    void NewWindow() {
        // Replacing the window frees the previous one along with the strips it owns as children.
        window_ = std::make_unique<QWidget>();
        window_->resize(400, 200);
    }
    // The strip is a child of the window and spans its full width at the fixed height of kHeight.
    TToolBarStrip* Strip(TToolBarStrip::Frame frame) {
        auto* strip = new TToolBarStrip(window_.get(), QStringLiteral("ToolBar1"), frame);
        strip->setGeometry(0, 0, window_->width(), TToolBarStrip::kHeight);
        return strip;
    }
    void Show() {
        window_->show();
        // Processing events lets the layouts settle before sizes and positions are read.
        QApplication::processEvents();
    }

    std::unique_ptr<QWidget> window_;
};

TEST_F(ToolBarStripTest, WhiteStripOfThirtySevenPixelsWithItsParts) {
    for (const auto frame : {TToolBarStrip::Frame::None, TToolBarStrip::Frame::SpacerAndBevel}) {
        // A fresh window for each frame kind, so the second strip is measured on its own.
        NewWindow();
        TToolBarStrip* strip = Strip(frame);
        Show();
        // The strip always takes the name "Panel_ToolBar"; the name passed in goes to its button
        // row instead.
        EXPECT_EQ(strip->objectName(), QStringLiteral("Panel_ToolBar"));
        EXPECT_EQ(strip->height(), 37);
        EXPECT_EQ(strip->Color(), QColor(Qt::white));
        EXPECT_EQ(strip->Row()->objectName(), QStringLiteral("ToolBar1"));
        EXPECT_EQ(strip->Row()->parentWidget(), strip);
        const bool framed = frame == TToolBarStrip::Frame::SpacerAndBevel;
        ASSERT_EQ(strip->TopSpacer() != nullptr, framed);
        ASSERT_EQ(strip->Bevel() != nullptr, framed);
        if (framed) {
            EXPECT_EQ(strip->TopSpacer()->objectName(), QStringLiteral("Panel_TopToolBar"));
            EXPECT_EQ(strip->TopSpacer()->geometry(), QRect(0, 0, 400, 5));
            EXPECT_EQ(strip->Row()->geometry(), QRect(0, 5, 400, 30));
            EXPECT_EQ(strip->Bevel()->objectName(), QStringLiteral("Bevel_Panel"));
            EXPECT_EQ(strip->Bevel()->geometry().bottom(), 36);  // the strip's bottom line
        }
    }
}

TEST_F(ToolBarStripTest, ButtonsAreNavyBoldAndSitLeftToRightWithoutGaps) {
    TToolBarStrip* strip = Strip(TToolBarStrip::Frame::SpacerAndBevel);
    const QSize size(65, 26);
    TSpeedButton* view =
        strip->AddButton(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                         QStringLiteral("Exibir"), std::nullopt, size);
    TSpeedButton* hidden = strip->AddButton(QStringLiteral("B_Envia"), QStringLiteral("&Envia"),
                                            QString(), std::nullopt, size);
    // Hidden before the window shows, so the row never gives it room.
    hidden->setVisible(false);
    TSpeedButton* quit = strip->AddButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                          QStringLiteral("Fechar"), std::nullopt, size);
    // A divider 8 pixels wide, added after the buttons.
    QFrame* divider = strip->AddDivider(QStringLiteral("ToolButton1"), 8);
    Show();

    EXPECT_EQ(view->objectName(), QStringLiteral("B_Visualiza"));
    EXPECT_EQ(view->Caption(), QStringLiteral("&Visualiza"));
    EXPECT_EQ(view->Hint(), QStringLiteral("Exibir"));
    EXPECT_EQ(view->parentWidget(), strip->Row());
    for (TSpeedButton* button : {view, quit}) {
        EXPECT_EQ(button->size(), size);
        EXPECT_TRUE(button->font().bold());
        EXPECT_EQ(button->palette().color(QPalette::ButtonText), Navy());
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    }
    EXPECT_EQ(Navy(), QColor(0, 0, 128));
    // In the order added, from the left; the hidden button leaves no gap, the divider follows.
    EXPECT_EQ(view->x(), 0);
    // With the 65-pixel buttons and the hidden one skipped, view is at 0, quit at 65 and the
    // divider at 130.
    EXPECT_EQ(quit->x(), view->x() + size.width());
    EXPECT_EQ(divider->x(), quit->x() + size.width());
    EXPECT_EQ(divider->width(), 8);
}

// Without a size, a button's width follows its caption, so the longer caption makes the wider
// button.
TEST_F(ToolBarStripTest, ButtonWithoutSizeFitsItsCaption) {
    TToolBarStrip* strip = Strip(TToolBarStrip::Frame::None);
    TSpeedButton* narrow =
        strip->AddButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), QString());
    TSpeedButton* wide = strip->AddButton(QStringLiteral("B_Localiza"),
                                          QStringLiteral("&Localizar registro"), QString());
    Show();
    EXPECT_GT(wide->width(), narrow->width());
    // Buttons still sit left to right in the order added.
    EXPECT_LT(narrow->x(), wide->x());
}

}  // namespace
}  // namespace kavro::platform::test
