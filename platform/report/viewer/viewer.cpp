/*
 * Connects a scroll area holding a page view to a report. The report pushes pages and status in
 * through ReceivePages and ReportStatus, and the paging calls pick a page. Every change goes
 * through ApplyZoom, which turns the zoom setting into a scale and shows the page view again. Page
 * and status changes are announced through the two callbacks.
 */
#include "platform/report/viewer/viewer.h"

#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/report/definition/report.h"
#include "platform/report/definition/report_texts.h"
#include "platform/report/pages/page_list.h"
#include "platform/report/viewer/page_view.h"

namespace kavro::platform {

int TppScrollBar::Position() const {
    return bar_.value();
}

void TppScrollBar::SetPosition(int position) {
    // A position outside the bar's limits is clamped, not ignored.
    bar_.setValue(std::clamp(position, bar_.minimum(), bar_.maximum()));
}

int TppScrollBar::Range() const {
    // A scroll area sets the page step to the visible size. So content of 1000 in a 400 view gives
    // a maximum of 600 plus a step of 400, a range of 1000.
    return bar_.maximum() - bar_.minimum() + bar_.pageStep();
}

int TppScrollBar::Increment() const {
    return bar_.singleStep();
}

TppViewer::TppViewer(QWidget* parent)
    : QWidget(parent), scrollBox_(new QScrollArea(this)), pageView_(new TppPageView) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scrollBox_->setObjectName(QStringLiteral("ScrollBox"));
    // The scroll area takes ownership of the page view, which is why the view is created without a
    // parent.
    scrollBox_->setWidget(pageView_);
    scrollBox_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scrollBox_->setBackgroundRole(QPalette::Dark);
    scrollBox_->setFocusPolicy(Qt::NoFocus);
    scrollBox_->verticalScrollBar()->setSingleStep(20);
    scrollBox_->horizontalScrollBar()->setSingleStep(20);
    layout->addWidget(scrollBox_);
    ApplyZoom();
}

TppViewer::~TppViewer() {
    // The report is detached only if it still points at this viewer. A destroyed report leaves
    // report_ null.
    if (report_ && report_->ScreenDevice() == this) {
        report_->SetScreenDevice(nullptr);
    }
}

void TppViewer::SetReport(TppReport* report) {
    if (report_ && report_->ScreenDevice() == this) {
        report_->SetScreenDevice(nullptr);
    }
    report_ = report;
    // The previous report's pages are dropped. Page 0 means nothing is shown until pages arrive.
    pages_.reset();
    pageNo_ = 0;
    if (report_) {
        report_->SetScreenDevice(this);
    }
    ApplyZoom();
}

int TppViewer::PageCount() const {
    return pages_ ? pages_->Count() : 0;
}

void TppViewer::FirstPage() {
    GotoPage(1);
}

void TppViewer::PriorPage() {
    GotoPage(pageNo_ - 1);
}

void TppViewer::NextPage() {
    GotoPage(pageNo_ + 1);
}

void TppViewer::LastPage() {
    GotoPage(PageCount());
}

void TppViewer::GotoPage(int number) {
    // With no pages, nothing changes and no page change is announced.
    if (PageCount() == 0) {
        return;
    }
    // A number before 1 or after the last page is clamped. The notification follows even when the
    // page stays the same.
    ShowPage(std::clamp(number, 1, PageCount()));
    PageChanged();
}

TppLanguage TppViewer::Language() const {
    return report_ ? report_->Language() : TppLanguage::English;
}

void TppViewer::ShowPage(int number) {
    pageNo_ = number;
    ApplyZoom();
    SetStatus(PageOfText(Language(), pageNo_, PageCount()));
}

void TppViewer::PageChanged() {
    if (OnPageChange) {
        OnPageChange(this);
    }
}

void TppViewer::SetZoomSetting(TppZoomSetting setting) {
    zoomSetting_ = setting;
    ApplyZoom();
}

void TppViewer::SetZoomPercentage(int percentage) {
    zoomPercentage_ = std::max(1, percentage);
    zoomSetting_ = TppZoomSetting::zsPercentage;
    ApplyZoom();
}

double TppViewer::Scale() const {
    const double natural = pageView_->NaturalScale();
    const QSizeF paper = pages_ ? pages_->PageSize() : QSizeF(210, 297);
    // The room for the page is the viewport less the gap on each side.
    const QSize room =
        scrollBox_->maximumViewportSize() - QSize(2 * TppPageView::kGap, 2 * TppPageView::kGap);
    // Fitted zooms leave room for the vertical scroll bar they may bring.
    const double width =
        std::max(1, room.width() - scrollBox_->verticalScrollBar()->sizeHint().width());
    switch (zoomSetting_) {
        case TppZoomSetting::zsPageWidth:
            return width / paper.width();
        case TppZoomSetting::zsWholePage:
            // Whole page takes the smaller ratio so both sides fit. For example, a room of 840 ×
            // 600 with A4 gives min(4.0, 2.02) = 2.02 pixels per mm.
            return std::min(double(std::max(1, room.width())) / paper.width(),
                            double(std::max(1, room.height())) / paper.height());
        case TppZoomSetting::zsPercentage:
            break;
    }
    return natural * zoomPercentage_ / 100.0;
}

void TppViewer::ApplyZoom() {
    // The page view multiplies by its natural scale itself, so the zoom it gets is the ratio to
    // that scale.
    pageView_->Show(pages_, pageNo_, Scale() / pageView_->NaturalScale());
}

void TppViewer::Print() {
    if (!report_) {
        return;
    }
    const bool printed = report_->PrintKeptPages();
    // After printing, the viewer takes the report's pages if it held none yet.
    if (printed && !pages_) {
        pages_ = report_->Pages();
    }
    if (pageNo_ > 0) {
        SetStatus(PageOfText(Language(), pageNo_, PageCount()));
    }
}

TppScrollBar TppViewer::VertScrollBar() const {
    return TppScrollBar(*scrollBox_->verticalScrollBar());
}

TppScrollBar TppViewer::HorzScrollBar() const {
    return TppScrollBar(*scrollBox_->horizontalScrollBar());
}

int TppViewer::VisibleHeight() const {
    return scrollBox_->viewport()->height();
}

void TppViewer::SetStatus(const QString& status) {
    if (status == status_) {
        return;
    }
    status_ = status;
    if (OnStatusChange) {
        OnStatusChange(this);
    }
}

void TppViewer::ReportStatus(const QString& status) {
    SetStatus(status);
}

void TppViewer::ReceivePages(std::shared_ptr<const TppPageList> pages) {
    pages_ = std::move(pages);
    // An empty list clears the page and the status but does not announce a page change.
    if (PageCount() == 0) {
        pageNo_ = 0;
        ApplyZoom();
        SetStatus(QString());
        return;
    }
    ShowPage(1);
    // A new set of pages starts at the top left corner.
    scrollBox_->verticalScrollBar()->setValue(0);
    scrollBox_->horizontalScrollBar()->setValue(0);
    PageChanged();
}

void TppViewer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only the fitted zooms depend on the viewport size, so a fixed percentage keeps its scale.
    if (zoomSetting_ != TppZoomSetting::zsPercentage) {
        ApplyZoom();
    }
}

}  // namespace kavro::platform
