/*
 * Sizes and paints the widget that holds one page. Show stores the pages, page number and zoom,
 * and resizes the widget to the paper plus a gap on each side. paintEvent fills the paper colour,
 * then draws the page through a painter that is translated and scaled.
 */
#include "platform/report/viewer/page_view.h"

#include <QPainter>
#include <QPalette>

#include "platform/report/pages/page_list.h"
#include "platform/report/pages/page_painter.h"

namespace kavro::platform {

TppPageView::TppPageView(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Dark));
    setPalette(colours);
}

void TppPageView::Show(std::shared_ptr<const TppPageList> pages, int number, double zoom) {
    pages_ = std::move(pages);
    number_ = number;
    zoom_ = zoom;
    // Without a valid page the widget is only the gaps, 60 × 60. An A4 page at 96 dpi and zoom 1
    // adds ceil(210 × 3.78) = 794 pixels of width.
    QSize size(2 * kGap, 2 * kGap);
    if (pages_ && number_ >= 1 && number_ <= pages_->Count()) {
        const QSizeF paper = pages_->PageSize() * NaturalScale() * zoom_;
        size += QSize(qCeil(paper.width()), qCeil(paper.height()));
    }
    resize(size);
    update();
}

void TppPageView::paintEvent(QPaintEvent* event) {
    if (!pages_ || number_ < 1 || number_ > pages_->Count()) {
        return;
    }
    QPainter painter(this);
    const QSizeF paper = pages_->PageSize() * NaturalScale() * zoom_;
    painter.fillRect(QRectF(QPointF(kGap, kGap), paper), palette().color(QPalette::Base));
    painter.translate(kGap, kGap);
    painter.scale(zoom_, zoom_);
    // The painter's scale already holds the zoom, so the page is drawn at the zoom-1 resolution.
    PaintPage(painter, *pages_, pages_->Page(number_), NaturalScale());
}

}  // namespace kavro::platform
