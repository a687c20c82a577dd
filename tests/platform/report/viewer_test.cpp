/*
 * Checks the report viewer against a printed report: status texts and page numbers while printing,
 * paging clamped to the page range, the three zoom modes, scroll positions clamped to their range,
 * and the report forgetting a viewer that is destroyed. The fixture gives the viewer real geometry
 * and hooks its page and status callbacks before attaching the report, so every change that Print
 * causes is recorded in order.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

#include "platform/report/pages/page_list.h"
#include "platform/report/viewer/viewer.h"
#include "report_fixture.h"

namespace kavro::platform {
namespace {

class ViewerTest : public ::testing::Test {
  protected:
    // The report gets 150 rows from the shape; the viewer is shown at 800 by 600 and events are
    // processed so that size is in effect before any zoom or scroll range is worked out.
    void SetUp() override {
        shape_.AddRows(150, 40);
        viewer_.resize(800, 600);
        viewer_.show();
        QApplication::processEvents();
        // Each page change appends the page that is current at that moment, so pagesShown_ holds
        // one entry per callback, repeats included.
        viewer_.OnPageChange = [this](QObject*) {
            pagesShown_.push_back(viewer_.AbsolutePageNo());
        };
        viewer_.OnStatusChange = [this](QObject*) { statuses_ << viewer_.Status(); };
        // Attached last, so the callbacks are already in place when Print starts filling the
        // viewer.
        viewer_.SetReport(&shape_.report);
    }

    test::ShippingShape shape_;
    TppViewer viewer_;
    std::vector<int> pagesShown_;
    QStringList statuses_;
};

TEST_F(ViewerTest, PrintingToTheScreenFillsTheViewerAndPagingStaysWithinThePages) {
    // No page is current before printing, so the page number starts at 0.
    EXPECT_EQ(viewer_.AbsolutePageNo(), 0);
    shape_.report.Print();
    const int count = viewer_.PageCount();
    ASSERT_GE(count, 3);
    EXPECT_EQ(viewer_.AbsolutePageNo(), 1);
    EXPECT_EQ(statuses_.first(), QStringLiteral("Accessing data..."));
    EXPECT_TRUE(statuses_.contains(QStringLiteral("Calculating page %1").arg(count)));
    EXPECT_EQ(viewer_.Status(), QStringLiteral("Page 1 of %1").arg(count));

    // Each move fires the page callback even when the page does not change, which is why the
    // expected list repeats entries.
    viewer_.NextPage();
    viewer_.LastPage();
    viewer_.NextPage();  // past the last: stays on the last
    viewer_.PriorPage();
    viewer_.GotoPage(0);
    viewer_.GotoPage(count + 5);
    viewer_.FirstPage();
    // With count = 3 this list reads 1 (Print), 2 (next), 3 (last), 3 (next past the end), 2
    // (prior), 1 (page 0 clamped up), 3 (count + 5 clamped down), 1 (first).
    EXPECT_EQ(pagesShown_, (std::vector<int>{1, 2, count, count, count - 1, 1, count, 1}));
    EXPECT_EQ(viewer_.Status(), QStringLiteral("Page 1 of %1").arg(count));
}

TEST_F(ViewerTest, ZoomToTheWidthTheWholePageOrAPercentage) {
    shape_.report.Print();
    const double paperWidth = shape_.report.PrinterSetup().PageWidth();
    const double paperHeight = shape_.report.PrinterSetup().PageHeight();
    // The 60 pixels are the margin around the page that the fit checks below add to the scaled
    // paper size.
    const int gaps = 60;  // 30 pixels each side

    viewer_.SetZoomSetting(TppZoomSetting::zsPageWidth);
    QApplication::processEvents();
    const double widthScale = viewer_.Scale();
    // The scaled page width plus margins must fit the viewport to within 1 pixel and fall no more
    // than 40 pixels short of it.
    EXPECT_LE(paperWidth * widthScale + gaps, viewer_.ScrollBox().viewport()->width() + 1);
    EXPECT_GT(paperWidth * widthScale + gaps, viewer_.ScrollBox().viewport()->width() - 40);
    // At page width the horizontal range equals the viewport width, so there is nothing to scroll
    // sideways, while the vertical range still exceeds the visible height.
    EXPECT_EQ(viewer_.HorzScrollBar().Range(), viewer_.ScrollBox().viewport()->width());
    EXPECT_GT(viewer_.VertScrollBar().Range(), viewer_.VisibleHeight());

    viewer_.SetZoomSetting(TppZoomSetting::zsWholePage);
    QApplication::processEvents();
    // A whole page must fit the height, which for a portrait page needs a smaller scale than
    // fitting the width.
    EXPECT_LE(paperHeight * viewer_.Scale() + gaps,
              viewer_.ScrollBox().maximumViewportSize().height() + 1);
    EXPECT_LT(viewer_.Scale(), widthScale);

    viewer_.SetZoomPercentage(100);
    // At 100 percent the scale is the screen's logical DPI over 25.4, that is pixels per
    // millimetre of paper: at 96 DPI about 3.78, so 50 percent gives about 1.89.
    const double natural = viewer_.logicalDpiX() / 25.4;
    EXPECT_DOUBLE_EQ(viewer_.Scale(), natural);
    EXPECT_EQ(viewer_.ZoomSetting(), TppZoomSetting::zsPercentage);
    viewer_.SetZoomPercentage(50);
    EXPECT_DOUBLE_EQ(viewer_.Scale(), natural / 2);
}

TEST_F(ViewerTest, ScrollBarPositionsStayWithinTheirRange) {
    shape_.report.Print();
    TppScrollBar vertical = viewer_.VertScrollBar();
    // The largest position is the range minus the visible height; positions are clamped to the
    // span from 0 to that value.
    const int bottom = vertical.Range() - viewer_.VisibleHeight();
    ASSERT_GT(bottom, 0);
    vertical.SetPosition(bottom + 1000);
    EXPECT_EQ(vertical.Position(), bottom);
    vertical.SetPosition(-5);
    EXPECT_EQ(vertical.Position(), 0);
    EXPECT_GT(vertical.Increment(), 0);
}

// This viewer replaces the fixture's viewer as the report's screen device; after its destruction
// the device becomes null rather than going back to the fixture's viewer.
TEST_F(ViewerTest, AFreedViewerLeavesTheReport) {
    auto viewer = std::make_unique<TppViewer>();
    viewer->SetReport(&shape_.report);
    EXPECT_EQ(shape_.report.ScreenDevice(), viewer.get());
    viewer.reset();
    EXPECT_EQ(shape_.report.ScreenDevice(), nullptr);
    shape_.report.Print();  // nothing to fill: the pages are only kept
    EXPECT_TRUE(shape_.report.Pages());
}

}  // namespace
}  // namespace kavro::platform
