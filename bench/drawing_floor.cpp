/*
 * Flattens a generated page list into per-page arrays of placed texts, their font indices and line
 * segments, then draws those arrays into a PDF with plain QPainter calls. DrawFloor needs the same
 * page list, since texts keep only indices into its fonts.
 */
#include "drawing_floor.h"

#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>

#include "platform/report/layout/text_measure.h"
#include "platform/report/pages/page_list.h"

namespace kavro::bench {

using namespace kavro::platform;

std::vector<FloorPage> FloorOf(const TppPageList& pages) {
    std::vector<FloorPage> floor;
    for (int number = 1; number <= pages.Count(); ++number) {
        FloorPage& page = floor.emplace_back();
        for (const TppPageItem& item : pages.Page(number).items) {
            if (const auto* text = std::get_if<TppTextItem>(&item)) {
                // The point is the text's start and its box top plus the font's ascent, the
                // baseline QPainter's drawText expects.
                page.texts.emplace_back(
                    QPointF(text->Start(), text->box.top() + pages.Font(text->font).ascent),
                    text->text);
                page.fonts.push_back(text->font);
            } else if (const auto* line = std::get_if<TppLineItem>(&item)) {
                page.lines.emplace_back(line->from, line->to);
            }
        }
    }
    return floor;
}

void DrawFloor(const std::vector<FloorPage>& floor, const TppPageList& pages, const QString& file) {
    QPdfWriter writer(file);
    writer.setPageSize(QPageSize(QSizeF(210.079, 297.127), QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    // Page coordinates are in millimetres; at 1200 dpi, for example, this gives about 47.24 device
    // dots per mm.
    const double dots = writer.logicalDpiX() / 25.4;
    std::vector<QFont> fonts;
    for (int i = 0; i < pages.FontCount(); ++i) {
        fonts.push_back(TppTextMeasure::DeviceFont(pages.Font(i).family, pages.Font(i).font));
    }
    QPen pen(Qt::black);
    // A 0.75-point line: 0.75 / 72 inch times 25.4 is about 0.26 mm, then scaled to dots.
    pen.setWidthF(0.75 * 25.4 / 72 * dots);
    bool first = true;
    for (const FloorPage& page : floor) {
        if (!first) {
            writer.newPage();
        }
        first = false;
        int current = -1;
        for (std::size_t i = 0; i < page.texts.size(); ++i) {
            // The font changes only when the index differs from the previous text's, so runs of
            // same-font texts skip setFont.
            if (page.fonts[i] != current) {
                current = page.fonts[i];
                painter.setFont(fonts[std::size_t(current)]);
            }
            painter.drawText(page.texts[i].first * dots, page.texts[i].second);
        }
        painter.setPen(pen);
        for (const auto& [from, to] : page.lines) {
            painter.drawLine(from * dots, to * dots);
        }
        painter.setPen(Qt::black);
    }
}

}  // namespace kavro::bench
