// Generated pages as a display list: texts, lines and pictures placed in millimetres from the top
// left corner of the paper. Every device draws these same items, and a report keeps them after a
// generation so they can be shown and printed again.
#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <variant>
#include <vector>

#include "platform/report/definition/font.h"

namespace kavro::platform {

// A line of text; `font` indexes the page list's font table. The text is drawn from the top of its
// box, placed horizontally by the alignment; the layout has already cut it to the box where the
// element asks for that.
struct TppTextItem {
    QRectF box;
    QString text;
    int font = 0;
    TppAlignment alignment = TppAlignment::taLeftJustify;
    double width = 0;  // of the text, as the layout measured it

    // Where the text starts, by the alignment in its box.
    double Start() const;
};

struct TppLineItem {
    QPointF from;
    QPointF to;
    double weight = 0.75;  // points
};

// A picture stretched to its box.
struct TppImageItem {
    QRectF box;
    QImage image;
};

using TppPageItem = std::variant<TppTextItem, TppLineItem, TppImageItem>;

struct TppPage {
    int number = 0;  // from 1
    std::vector<TppPageItem> items;
};

// A font of the table: as the layout asked for it and the installed family it resolved to.
struct TppPageFont {
    TppFont font;
    QString family;
    double ascent = 0;  // millimetres from the top of a line to its baseline
};

class TppPageList {
  public:
    TppPageList(double pageWidth, double pageHeight) : pageSize_(pageWidth, pageHeight) {}

    QSizeF PageSize() const { return pageSize_; }  // millimetres
    int Count() const { return int(pages_.size()); }
    // Pages counted from 1; a number outside raises EReportError.
    const TppPage& Page(int number) const;
    TppPage& AddPage();

    // The index of a font in the table, added when new.
    int FontIndex(const TppFont& font, const QString& family, double ascent);
    const TppPageFont& Font(int index) const { return fonts_.at(std::size_t(index)); }
    int FontCount() const { return int(fonts_.size()); }

    // Every text of a page, in the order drawn (tests and searches read pages this way).
    QStringList Texts(int number) const;

    // Bytes held by the list (items, texts, pictures), for memory figures.
    std::size_t MemoryBytes() const;

  private:
    QSizeF pageSize_;
    std::vector<TppPage> pages_;
    std::vector<TppPageFont> fonts_;
};

}  // namespace kavro::platform
