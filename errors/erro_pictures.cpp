/*
 * Draws the error dialog's two pictures with QPainter onto fresh pixmaps, so the dialog needs no
 * image files. The colours used by both pictures are defined once here.
 */
#include "errors/erro_pictures.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace kavro::errors {

namespace {

const QColor kBandBlue(0x1F, 0x4E, 0x9A);
const QColor kFrameBlue(0x2F, 0x6F, 0xC8);
const QColor kDiscBlue(0x0B, 0x24, 0x5B);
constexpr int kBandWidth = 150;

}  // namespace

QPixmap ErroBackgroundPicture() {
    QPixmap picture(479, 209);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // The band covers the left 150 pixels over the full height. It is shaded from top to bottom,
    // going from a blue 25% lighter than the band blue down to the band blue itself.
    const QRect band(0, 0, kBandWidth, picture.height());
    QLinearGradient shade(band.topLeft(), band.bottomLeft());
    shade.setColorAt(0, kBandBlue.lighter(125));
    shade.setColorAt(1, kBandBlue);
    painter.fillRect(band, shade);

    QFont name(QStringLiteral("Sans Serif"));
    name.setPixelSize(30);
    name.setBold(true);
    name.setItalic(true);
    name.setLetterSpacing(QFont::PercentageSpacing, 110);
    painter.setFont(name);
    painter.setPen(Qt::white);
    painter.drawText(band, Qt::AlignCenter, QStringLiteral("KAVRO"));

    // Antialiasing is off so the 1-pixel frame lands on whole pixels. Shrinking the rectangle by 1
    // keeps its right and bottom edges inside the 479 by 209 pixmap, at column 478 and row 208.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kFrameBlue, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    return picture;
}

QPixmap ErroExclamationPicture() {
    QPixmap picture(48, 49);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    // The disc is 46 across from (1, 1.5), so its centre is (24, 24.5) in the 48 by 49 picture.
    // The highlight sits 8 pixels up and left of that centre, with radius 46 × 0.75 = 34.5.
    const QRectF disc(1, 1.5, 46, 46);
    QRadialGradient shade(disc.center() - QPointF(8, 8), disc.width() * 0.75);
    shade.setColorAt(0, kDiscBlue.lighter(170));
    shade.setColorAt(1, kDiscBlue);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawEllipse(disc);

    // The mark: a bar narrowing downwards and a dot below it.
    const qreal x = disc.center().x();
    QPainterPath bar;
    bar.moveTo(x - 4.5, 9);
    bar.lineTo(x + 4.5, 9);
    bar.lineTo(x + 2, 31);
    bar.lineTo(x - 2, 31);
    bar.closeSubpath();
    painter.setBrush(Qt::white);
    painter.drawPath(bar);
    // The dot is centred at y 38 with radius 3.5. The bar ends at y 31, which leaves a 3.5 gap
    // between bar and dot.
    painter.drawEllipse(QPointF(x, 38), 3.5, 3.5);
    return picture;
}

}  // namespace kavro::errors
