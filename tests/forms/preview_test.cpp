#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontMetrics>
#include <QPrintDialog>
#include <QPrinter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>

#include "forms/NumEdit.h"
#include "forms/U_Preview.h"
#include "platform/core/format_settings.h"
#include "platform/report/report_fixture.h"
#include "platform/report/viewer/viewer.h"
#include "platform/ui/application.h"
#include "platform/ui/beep.h"
#include "platform/ui/buttons.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/ui_test_support.h"

namespace kavro::forms {
namespace {

using platform::Application;
using platform::TForm;
using platform::TppScrollBar;
using platform::TppZoomSetting;

// A preview of a report of several pages, opened with Execute; each test drives the window from
// the scripted action that runs inside its modal loop and ends by closing it.
class PreviewTest : public platform::test::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        shape_.AddRows(150, 40);
        shape_.report.BeforePrint = [this](QObject*) { ++generations_; };
        F_Preview = TForm::Create<TF_Preview>(Application().Owner());
    }
    void TearDown() override {
        if (F_Preview) {
            F_Preview->Release();
        }
        UiTest::TearDown();
    }

    // Opens the preview and runs `drive` on it once it shows.
    void Run(const std::function<void(TF_Preview&)>& drive) {
        Script().ExpectModal(QStringLiteral("F_Preview"), [drive](QWidget& window) {
            auto& preview = dynamic_cast<TF_Preview&>(window);
            // The window becomes the active one, as on a desktop once it shows.
            platform::test::ShowActive(preview);
            drive(preview);
            if (preview.isVisible()) {
                // A dialog opened from the preview may have taken the activation with it.
                platform::test::ShowActive(preview);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            }
            EXPECT_FALSE(preview.isVisible()) << "Esc did not close the preview";
        });
        F_Preview->Execute(&shape_.report);
    }

    static void TypePage(TF_Preview& preview, int page) {
        preview.NumEdit1->selectAll();
        QTest::keyClicks(preview.NumEdit1, QString::number(page));
        QTest::keyClick(preview.NumEdit1, Qt::Key_Return);
    }

    // Chooses a zoom entry with the keyboard, as a user would.
    static void ChooseZoom(TF_Preview& preview, int index) {
        QTest::keyClick(preview.NumEdit1, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(preview.AdrockComboBox1->hasFocus());
        preview.AdrockComboBox1->setCurrentIndex(index == 0 ? 1 : index - 1);
        QTest::keyClick(preview.AdrockComboBox1, index == 0 ? Qt::Key_Up : Qt::Key_Down);
        EXPECT_EQ(preview.AdrockComboBox1->currentIndex(), index);
    }

    platform::test::ShippingShape shape_;
    int generations_ = 0;
};

TEST_F(PreviewTest, OpeningShowsTheFirstPageAtPageWidth) {
    Run([this](TF_Preview& preview) {
        EXPECT_TRUE(preview.isMaximized());
        EXPECT_EQ(preview.Caption(), QStringLiteral("Visualização"));
        EXPECT_TRUE(preview.NumEdit1->hasFocus());
        EXPECT_TRUE(preview.Executed());
        EXPECT_EQ(generations_, 1);
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 1);
        EXPECT_EQ(preview.NumEdit1->Value(), 1);
        EXPECT_EQ(preview.AdrockComboBox1->currentText(), QStringLiteral("Largura da Página"));
        EXPECT_EQ(preview.ppViewer1->ZoomSetting(), TppZoomSetting::zsPageWidth);
        EXPECT_EQ(preview.L_Status->Caption(),
                  QStringLiteral("Page 1 of %1").arg(preview.ppViewer1->PageCount()));
        // Later focus changes do not generate the report again.
        preview.AdrockComboBox1->setFocus(Qt::TabFocusReason);
        preview.NumEdit1->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(generations_, 1);
    });
}

TEST_F(PreviewTest, ZoomListShowsItsLongestEntryWhole) {
    Run([](TF_Preview& preview) {
        QComboBox& list = *preview.AdrockComboBox1;
        EXPECT_GE(list.width(), 124);
        QStyleOptionComboBox option;
        option.initFrom(&list);
        option.editable = false;
        option.frame = true;
        const QRect field = list.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                         QStyle::SC_ComboBoxEditField, &list);
        const QFontMetrics metrics(list.font());
        for (int i = 0; i < list.count(); ++i) {
            EXPECT_LE(metrics.horizontalAdvance(list.itemText(i)), field.width())
                << list.itemText(i).toStdString();
        }
        // The zoom group holds the list whole.
        EXPECT_TRUE(preview.Panel3->rect().contains(list.geometry()));
    });
}

TEST_F(PreviewTest, TypingAPageNumberAndEnterGoesToThatPage) {
    Run([](TF_Preview& preview) {
        const int beeps = platform::BeepCount();
        TypePage(preview, 3);
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 3);
        EXPECT_EQ(preview.NumEdit1->text(), QStringLiteral("3"));
        EXPECT_EQ(platform::BeepCount() - beeps, 1);  // the Enter character itself is refused
        // Beyond the last page the viewer shows the last, and the box follows the viewer.
        TypePage(preview, 99);
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), preview.ppViewer1->PageCount());
        EXPECT_EQ(preview.NumEdit1->Value(), preview.ppViewer1->PageCount());
        // The paging buttons.
        preview.SpeedButton3->click();
        EXPECT_EQ(preview.NumEdit1->Value(), 1);
        preview.SpeedButton5->click();
        preview.SpeedButton5->click();
        preview.SpeedButton4->click();
        EXPECT_EQ(preview.NumEdit1->Value(), 2);
        preview.SpeedButton6->click();
        EXPECT_EQ(preview.NumEdit1->Value(), preview.ppViewer1->PageCount());
    });
}

TEST_F(PreviewTest, ThePageBoxRefusesDigitsBeyondItsWidthAndAHugeNumberNeverReachesTheViewer) {
    Run([](TF_Preview& preview) {
        preview.NumEdit1->selectAll();
        QTest::keyClicks(preview.NumEdit1, QStringLiteral("99999999999"));
        EXPECT_LT(preview.NumEdit1->text().size(), 11);
        EXPECT_TRUE(preview.NumEdit1->text().startsWith(u'9'));
        // No conversion error: the number kept is a page the viewer can go to (the last).
        QTest::keyClick(preview.NumEdit1, Qt::Key_Return);
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), preview.ppViewer1->PageCount());
        EXPECT_EQ(preview.NumEdit1->Value(), preview.ppViewer1->PageCount());
    });
}

TEST_F(PreviewTest, PageDownAndPageUpScrollThenTurnThePage) {
    Run([](TF_Preview& preview) {
        TppScrollBar vertical = preview.ppViewer1->VertScrollBar();
        const int bottom = vertical.Range() - preview.ppViewer1->VisibleHeight();
        ASSERT_GT(bottom, 0);
        const int step = 10 * vertical.Increment();
        QTest::keyClick(preview.NumEdit1, Qt::Key_PageDown);
        EXPECT_EQ(vertical.Position(), std::min(step, bottom));
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 1);
        while (vertical.Position() < bottom) {
            QTest::keyClick(preview.NumEdit1, Qt::Key_PageDown);
        }
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 1);
        QTest::keyClick(preview.NumEdit1, Qt::Key_PageDown);  // at the bottom: next page, top
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 2);
        EXPECT_EQ(preview.NumEdit1->Value(), 2);
        EXPECT_EQ(vertical.Position(), 0);
        QTest::keyClick(preview.NumEdit1, Qt::Key_PageUp);  // at the top: previous page, bottom
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 1);
        EXPECT_EQ(vertical.Position(), bottom);
        QTest::keyClick(preview.NumEdit1, Qt::Key_PageUp);
        EXPECT_EQ(vertical.Position(), std::max(0, bottom - step));

        QTest::keyClick(preview.NumEdit1, Qt::Key_Down);
        EXPECT_EQ(vertical.Position(),
                  std::min(bottom, std::max(0, bottom - step) + vertical.Increment()));
        QTest::keyClick(preview.NumEdit1, Qt::Key_Home);
        EXPECT_EQ(vertical.Position(), 0);
        QTest::keyClick(preview.NumEdit1, Qt::Key_End);
        EXPECT_EQ(vertical.Position(), bottom);
        QTest::keyClick(preview.NumEdit1, Qt::Key_Up);
        EXPECT_EQ(vertical.Position(), bottom - vertical.Increment());
    });
}

TEST_F(PreviewTest, CtrlHomeAndCtrlEndTurnToTheFirstAndLastPage) {
    Run([](TF_Preview& preview) {
        const int last = preview.ppViewer1->PageCount();
        QTest::keyClick(preview.NumEdit1, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), last);
        EXPECT_EQ(preview.NumEdit1->Value(), last);
        QTest::keyClick(preview.NumEdit1, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 1);
        // With Shift as well, Home only scrolls to the top.
        preview.ppViewer1->LastPage();
        TppScrollBar vertical = preview.ppViewer1->VertScrollBar();
        vertical.SetPosition(50);
        QTest::keyClick(preview.NumEdit1, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), last);
        EXPECT_EQ(vertical.Position(), 0);
    });
}

TEST_F(PreviewTest, ZoomEntriesAndTheFocusBackInThePageBox) {
    Run([](TF_Preview& preview) {
        platform::TppViewer& viewer = *preview.ppViewer1;
        ChooseZoom(preview, 2);  // "Tamanho Normal"
        const double normal = viewer.Scale();
        EXPECT_TRUE(preview.NumEdit1->hasFocus());
        ChooseZoom(preview, 7);  // "100%"
        EXPECT_EQ(preview.AdrockComboBox1->currentText(), QStringLiteral("100%"));
        EXPECT_DOUBLE_EQ(viewer.Scale(), normal);
        EXPECT_EQ(viewer.ZoomPercentage(), 100);
        ChooseZoom(preview, 8);  // "150%"
        EXPECT_DOUBLE_EQ(viewer.Scale(), normal * 1.5);
        ChooseZoom(preview, 3);  // "10%"
        EXPECT_DOUBLE_EQ(viewer.Scale(), normal * 0.1);
        ChooseZoom(preview, 1);  // "Página Inteira"
        EXPECT_EQ(viewer.ZoomSetting(), TppZoomSetting::zsWholePage);
        ChooseZoom(preview, 0);  // "Largura da Página"
        EXPECT_EQ(viewer.ZoomSetting(), TppZoomSetting::zsPageWidth);
        EXPECT_TRUE(preview.NumEdit1->hasFocus());
    });
}

TEST_F(PreviewTest, MenuShortcutsWorkAnywhereInTheWindow) {
    Run([](TF_Preview& preview) {
        QTest::keyClick(preview.NumEdit1, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(preview.AdrockComboBox1->hasFocus());
        QTest::keyClick(preview.AdrockComboBox1, Qt::Key_G, Qt::ControlModifier);
        EXPECT_TRUE(preview.NumEdit1->hasFocus());
        // Esc in the zoom list closes the window too.
        preview.AdrockComboBox1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(preview.AdrockComboBox1, Qt::Key_Escape);
        EXPECT_FALSE(preview.isVisible());
    });
}

TEST_F(PreviewTest, TheExitButtonClosesTheWindow) {
    Run([](TF_Preview& preview) {
        EXPECT_EQ(preview.B_Sair->Caption(), QStringLiteral("&Sair"));
        preview.B_Sair->click();
        EXPECT_FALSE(preview.isVisible());
    });
}

TEST_F(PreviewTest, CtrlPPrintsTheKeptPagesWithoutANewGeneration) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preview.pdf"));
    Run([&](TF_Preview& preview) {
        Script().ExpectModal([path](QWidget& window) {
            auto& dialog = dynamic_cast<QPrintDialog&>(window);
            dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog.printer()->setOutputFileName(path);
            dialog.done(QDialog::Accepted);
        });
        QTest::keyClick(preview.NumEdit1, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(generations_, 1);
        EXPECT_EQ(preview.L_Status->Caption(),
                  QStringLiteral("Page 1 of %1").arg(preview.ppViewer1->PageCount()));
        EXPECT_EQ(platform::test::PdfPages(path).size(), preview.ppViewer1->PageCount());
    });
}

TEST_F(PreviewTest, APastedPageThatIsNotAWholeNumberReachesTheExceptionHandler) {
    platform::FormatSettings brazilian;
    brazilian.DecimalSeparator = u',';
    brazilian.ThousandSeparator = u'.';
    platform::ScopedFormatSettings settings(brazilian);
    QStringList errors;
    Application().OnException = [&](QObject*, const std::exception& e) {
        errors << QString::fromUtf8(e.what());
    };
    Run([&](TF_Preview& preview) {
        preview.NumEdit1->setText(QStringLiteral("2,5"));  // as a paste leaves it
        QTest::keyClick(preview.NumEdit1, Qt::Key_Return);
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 1);
        EXPECT_EQ(errors, QStringList{QStringLiteral("'2,5' is not a valid integer value")});
    });
}

}  // namespace
}  // namespace kavro::forms
