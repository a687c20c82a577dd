/*
 * Draws the tool-bar glyphs as vector paths on a 16 by 16 design grid. PaintGlyph maps the grid
 * onto the largest centred square within the bounds and picks one painting function per glyph.
 * Each painting function works in grid units only and shares the colours, the Outline pen and the
 * Arrow and Sheet helpers. GlyphEngine wraps PaintGlyph as a QIcon engine that repaints at every
 * size asked of it and dims disabled icons, and GlyphImage paints a glyph once onto an image at a
 * given pixel ratio.
 */
#include "platform/ui/glyphs.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QRectF>
#include <algorithm>
#include <cmath>

namespace kavro::platform {

namespace {

// The glyphs are designed on a 16 by 16 grid; the painter is scaled to the target.
constexpr qreal kGrid = 16.0;

const QColor kInk(0x1f, 0x3a, 0x5f);     // outlines
const QColor kPaper(Qt::white);          // sheets
const QColor kAccent(0x2e, 0x7d, 0xd1);  // arrows, screens, bars
const QColor kGood(0x2e, 0x8b, 0x3e);    // tick
const QColor kBad(0xc6, 0x28, 0x28);     // cross, exit arrow
const QColor kWood(0xb0, 0x7a, 0x3c);    // door

// Round joins and caps give thick strokes, such as the tick and the cross, rounded ends. The width
// is in grid units, so it scales with the glyph.
QPen Outline(const QColor& color = kInk, qreal width = 1.0) {
    QPen pen(color, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// A shaft, then a filled head whose tip lies 1.5 units past `to` and whose base lies 2 units back
// and 2.2 units to each side. Example: from (8.5, 8) to (14, 8) gives u = (1, 0), n = (0, 1) and
// head points (15.5, 8), (12, 10.2), (12, 5.8). `from` and `to` must differ, because the direction
// is divided by the length.
void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& color) {
    p.setPen(Outline(color, 1.6));
    p.drawLine(from, to);
    const QPointF d = to - from;
    const qreal length = std::hypot(d.x(), d.y());
    const QPointF u = d / length;
    const QPointF n(-u.y(), u.x());
    p.setBrush(color);
    p.setPen(Outline(color, 1.0));
    p.drawPolygon(QPolygonF({to + u * 1.5, to - u * 2.0 + n * 2.2, to - u * 2.0 - n * 2.2}));
}

// A paper rectangle with its top-right corner cut off by `fold` units. With fold 0 the two corner
// points coincide and the shape is a plain rectangle without a crease.
void Sheet(QPainter& p, const QRectF& r, qreal fold) {
    QPainterPath page;
    page.moveTo(r.topLeft());
    page.lineTo(r.right() - fold, r.top());
    page.lineTo(r.right(), r.top() + fold);
    page.lineTo(r.bottomRight());
    page.lineTo(r.bottomLeft());
    page.closeSubpath();
    p.setPen(Outline());
    p.setBrush(kPaper);
    p.drawPath(page);
    if (fold > 0) {
        // Without a brush the crease is drawn only as a line over the sheet.
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(r.right() - fold, r.top()),
                                  QPointF(r.right() - fold, r.top() + fold),
                                  QPointF(r.right(), r.top() + fold)}));
    }
}

void PaintExit(QPainter& p) {
    p.setPen(Outline());
    p.setBrush(kPaper);
    // Outlines lie on half units, so at one grid unit per pixel a 1-wide pen covers whole pixels.
    p.drawRect(QRectF(2.5, 1.5, 8, 13));  // frame
    p.setBrush(kWood);
    // The door shares the frame's left edge, and its right edge lies off the frame so that it
    // looks open.
    p.drawPolygon(QPolygonF({{2.5, 1.5}, {7.5, 3.0}, {7.5, 15.5}, {2.5, 14.5}}));  // open door
    Arrow(p, {8.5, 8.0}, {14.0, 8.0}, kBad);
}

void PaintSearch(QPainter& p) {
    p.setPen(Outline(kInk, 1.5));
    p.setBrush(QColor(0xd6, 0xe9, 0xfb));
    // The lens reaches 6.5 + 4.5/√2 ≈ 9.68 along the diagonal, so the handle starting at (10, 10)
    // touches its rim.
    p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
    p.setPen(Outline(kInk, 2.6));
    p.drawLine(QPointF(10.0, 10.0), QPointF(14.5, 14.5));
}

void PaintDetails(QPainter& p) {
    Sheet(p, QRectF(2.5, 1.5, 11, 13), 0);
    for (int i = 0; i < 4; ++i) {
        // The rows lie at y = 4.5, 7.3, 10.1 and 12.9, all inside the sheet, which ends at 14.5.
        // The bullet is a point drawn with a 1.4 round-capped pen, which makes a dot.
        const qreal y = 4.5 + i * 2.8;
        p.setPen(Outline(kAccent, 1.4));
        p.drawPoint(QPointF(5.0, y));
        p.setPen(Outline(kInk, 1.0));
        p.drawLine(QPointF(7.0, y), QPointF(11.5, y));
    }
}

void PaintPrint(QPainter& p) {
    // Drawn before the body, which begins at y 6.0 and covers the lower half unit of this sheet.
    Sheet(p, QRectF(4.5, 1.5, 7, 5), 0);  // paper going in
    p.setPen(Outline());
    p.setBrush(QColor(0x9e, 0xa7, 0xb3));
    p.drawRoundedRect(QRectF(1.5, 6.0, 13, 6), 1.2, 1.2);  // body
    p.setBrush(kGood);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(12.3, 8.0), 0.8, 0.8);  // lamp
    // Drawn after the body, so this sheet lies over the body's lower edge from y 10 to 12.
    Sheet(p, QRectF(4.0, 10.0, 8, 5.5), 0);       // printed sheet
    p.setPen(Outline(kInk, 0.8));
    p.drawLine(QPointF(5.5, 12.3), QPointF(10.5, 12.3));
    p.drawLine(QPointF(5.5, 14.0), QPointF(9.0, 14.0));
}

void PaintChart(QPainter& p) {
    p.setPen(Outline(kInk, 1.2));
    p.drawPolyline(QPolygonF({{1.5, 1.5}, {1.5, 14.5}, {14.5, 14.5}}));
    const qreal heights[] = {5.0, 9.0, 7.0, 11.5};
    const QColor colors[] = {kAccent, kGood, QColor(0xe0, 0x9a, 0x1a), kBad};
    for (int i = 0; i < 4; ++i) {
        p.setPen(Outline(kInk, 0.8));
        p.setBrush(colors[i]);
        // Bars 2 units wide at x = 3.5, 6.3, 9.1 and 11.9, each standing on y 14, just above the
        // axis at 14.5. The tallest (11.5) reaches up to 2.5.
        p.drawRect(QRectF(3.5 + i * 2.8, 14.0 - heights[i], 2.0, heights[i]));
    }
}

void PaintView(QPainter& p) {
    p.setPen(Outline());
    p.setBrush(kAccent);
    p.drawRoundedRect(QRectF(1.5, 2.0, 13, 9.5), 1.0, 1.0);  // screen
    p.drawLine(QPointF(8.0, 11.5), QPointF(8.0, 13.5));
    p.drawLine(QPointF(4.5, 14.0), QPointF(11.5, 14.0));  // stand
    // Drawn last, so the page lies over the screen's fill.
    Sheet(p, QRectF(5.5, 3.5, 5, 6.5), 1.6);              // the page shown
}

void PaintExport(QPainter& p) {
    p.setPen(Outline());
    p.setBrush(QColor(0xe8, 0xc8, 0x8a));
    p.drawRect(QRectF(1.5, 7.5, 9, 7));  // box
    // The lid line divides the box; the arrow then starts inside the box and leaves it towards the
    // top right.
    p.drawLine(QPointF(1.5, 9.5), QPointF(10.5, 9.5));
    Arrow(p, {6.0, 8.0}, {13.0, 2.5}, kAccent);
}

void PaintSend(QPainter& p) {
    p.setPen(Outline());
    p.setBrush(kPaper);
    p.drawRect(QRectF(1.5, 3.5, 13, 9));
    p.setBrush(Qt::NoBrush);
    // The flap's two lines meet at (8, 9) below the top edge; the two lines below show the folds
    // of the lower sides.
    p.drawPolyline(QPolygonF({{1.5, 3.5}, {8.0, 9.0}, {14.5, 3.5}}));
    p.drawLine(QPointF(1.5, 12.5), QPointF(6.0, 8.0));
    p.drawLine(QPointF(14.5, 12.5), QPointF(10.0, 8.0));
}

void PaintFile(QPainter& p) {
    Sheet(p, QRectF(3.0, 1.5, 10, 13), 3.5);
    p.setPen(Outline(kAccent, 1.0));
    p.drawLine(QPointF(5.0, 8.0), QPointF(11.0, 8.0));
    p.drawLine(QPointF(5.0, 10.5), QPointF(11.0, 10.5));
    p.drawLine(QPointF(5.0, 13.0), QPointF(9.0, 13.0));
}

void PaintConfirm(QPainter& p) {
    p.setPen(Outline(kGood, 2.6));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({{2.5, 8.5}, {6.5, 12.5}, {13.5, 3.5}}));
}

void PaintCancel(QPainter& p) {
    p.setPen(Outline(kBad, 2.6));
    p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

void PaintInvert(QPainter& p) {
    // Drawn in two colours, so the two directions are told apart.
    Arrow(p, {2.0, 5.0}, {14.0, 5.0}, kAccent);
    Arrow(p, {14.0, 11.0}, {2.0, 11.0}, kBad);
}

// Draws itself for each size and pixel ratio rather than scaling one picture.
class GlyphEngine : public QIconEngine {
  public:
    explicit GlyphEngine(TGlyph glyph) : glyph_(glyph) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // save/restore keeps the opacity from leaking into the caller's painter; a disabled icon
        // is drawn at 35% opacity.
        painter->save();
        if (mode == QIcon::Disabled) {
            painter->setOpacity(0.35);
        }
        PaintGlyph(*painter, rect, glyph_);
        painter->restore();
    }

    // Asked for the device pixels a screen needs, so a high-density screen gets a glyph drawn
    // on all of its pixels.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        }
        return QPixmap::fromImage(std::move(image));
    }

    // The engine draws at any size, so the size asked for is the size given.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    // QIcon copies its engine through clone; glyph_ is the engine's only state.
    QIconEngine* clone() const override { return new GlyphEngine(glyph_); }
    QString key() const override { return QStringLiteral("kavro-glyph"); }

  private:
    TGlyph glyph_;
};

}  // namespace

void PaintGlyph(QPainter& painter, const QRectF& bounds, TGlyph glyph) {
    // Example: bounds of 24 by 16 at the origin give side 16, a move to (4, 0) and a scale of 1,
    // so the glyph is centred across the width. Bounds with no area draw nothing.
    const qreal side = std::min(bounds.width(), bounds.height());
    if (side <= 0) {
        return;
    }
    // save/restore leaves the caller's transform and render hints as they were.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(bounds.center().x() - side / 2, bounds.center().y() - side / 2);
    painter.scale(side / kGrid, side / kGrid);
    switch (glyph) {
        case TGlyph::Exit:
            PaintExit(painter);
            break;
        case TGlyph::Search:
            PaintSearch(painter);
            break;
        case TGlyph::Details:
            PaintDetails(painter);
            break;
        case TGlyph::Print:
            PaintPrint(painter);
            break;
        case TGlyph::Chart:
            PaintChart(painter);
            break;
        case TGlyph::View:
            PaintView(painter);
            break;
        case TGlyph::Export:
            PaintExport(painter);
            break;
        case TGlyph::Send:
            PaintSend(painter);
            break;
        case TGlyph::File:
            PaintFile(painter);
            break;
        case TGlyph::Confirm:
            PaintConfirm(painter);
            break;
        case TGlyph::Cancel:
            PaintCancel(painter);
            break;
        case TGlyph::Invert:
            PaintInvert(painter);
            break;
    }
    painter.restore();
}

QIcon GlyphIcon(TGlyph glyph) {
    return QIcon(new GlyphEngine(glyph));
}

QImage GlyphImage(TGlyph glyph, QSize size, qreal pixelRatio) {
    Q_ASSERT(pixelRatio > 0);
    // Example: size 12 by 12 at ratio 2 gives a 24 by 24 image. The device pixel ratio makes the
    // painter work in 12 by 12 logical units, so PaintGlyph scales by 12/16 and the device doubles
    // that.
    QImage image(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PaintGlyph(painter, QRectF(QPointF(0, 0), QSizeF(size)), glyph);
    return image;
}

}  // namespace kavro::platform
