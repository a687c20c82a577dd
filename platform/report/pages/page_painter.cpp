/*
 * Draws one page of a display list with a QPainter. Every item's millimetre coordinates are
 * multiplied by dotsPerMm. Texts use the list's font table, turned into device fonts once per
 * call. Font and pen are changed only when a text needs different ones.
 */
#include "platform/report/pages/page_painter.h"

#include <QPainter>
#include <QPen>
#include <vector>

#include "platform/report/layout/text_measure.h"
#include "platform/report/pages/page_list.h"

namespace kavro::platform {

namespace {

// One typographic point in millimetres, about 0.3528. A line of weight 0.75 is about 0.265 mm
// wide, which is about 1 dot at 96 dpi (3.78 dots per mm).
constexpr double kMmPerPoint = 25.4 / 72.0;

}  // namespace

void PaintPage(QPainter& painter, const TppPageList& pages, const TppPage& page, double dotsPerMm) {
    // The fonts of the table, made once per page drawn.
    std::vector<QFont> fonts;
    // Device fonts are indexed like the page list's font table, so a text's font index picks its
    // device font directly.
    fonts.reserve(std::size_t(pages.FontCount()));
    for (int i = 0; i < pages.FontCount(); ++i) {
        fonts.push_back(TppTextMeasure::DeviceFont(pages.Font(i).family, pages.Font(i).font));
    }
    // Starting at -1 with an invalid colour makes the first text set both the font and the pen.
    int currentFont = -1;
    QColor currentColor;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const TppPageItem& item : page.items) {
        if (const auto* text = std::get_if<TppTextItem>(&item)) {
            const TppPageFont& font = pages.Font(text->font);
            if (text->font != currentFont) {
                painter.setFont(fonts[std::size_t(text->font)]);
                currentFont = text->font;
            }
            if (font.font.Color != currentColor) {
                painter.setPen(font.font.Color);
                currentColor = font.font.Color;
            }
            // drawText puts its point on the baseline, so the font's ascent is added to the top of
            // the box.
            painter.drawText(
                QPointF(text->Start() * dotsPerMm, (text->box.top() + font.ascent) * dotsPerMm),
                text->text);
        } else if (const auto* line = std::get_if<TppLineItem>(&item)) {
            QPen pen(Qt::black);
            pen.setWidthF(line->weight * kMmPerPoint * dotsPerMm);
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            // The line pen replaced the text colour, so clearing currentColor makes the next text
            // set its pen again.
            currentColor = QColor();
            painter.drawLine(line->from * dotsPerMm, line->to * dotsPerMm);
        } else if (const auto* image = std::get_if<TppImageItem>(&item)) {
            const QRectF box(image->box.topLeft() * dotsPerMm, image->box.size() * dotsPerMm);
            painter.drawImage(box, image->image);
        }
    }
}

}  // namespace kavro::platform
