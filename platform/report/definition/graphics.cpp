/*
 * Prints pictures and lines by turning the element's box, in millimetres from its band's top left,
 * into shapes added to the band output.
 */
#include "platform/report/definition/graphics.h"

#include "platform/report/layout/print_context.h"

namespace kavro::platform {

void TppImage::Print(const TppPrintContext& context, TppBandOutput& output) const {
    if (picture_.isNull()) {
        return;
    }
    QRectF box = Bounds();
    // Unstretched size is pixels over dots per metre, in millimetres: at 96 dpi (about 3779.5 dots
    // per metre) a 378-pixel picture is about 100 mm wide.
    if (!stretch_) {
        // The picture's own size, from its resolution (96 dots per inch when it has none).
        const double dpmX = picture_.dotsPerMeterX() > 0 ? picture_.dotsPerMeterX() : 96 / 0.0254;
        const double dpmY = picture_.dotsPerMeterY() > 0 ? picture_.dotsPerMeterY() : 96 / 0.0254;
        const QSizeF size(picture_.width() * 1000.0 / dpmX, picture_.height() * 1000.0 / dpmY);
        // Centring uses the picture's size, not the box's, so a picture larger than its box
        // extends past every edge of it.
        const QPointF origin =
            center_ ? box.center() - QPointF(size.width(), size.height()) / 2 : box.topLeft();
        box = QRectF(origin, size);
    }
    output.AddImage(box, picture_);
}

void TppLine::Print(const TppPrintContext& context, TppBandOutput& output) const {
    const QRectF box = Bounds();
    // Each case keeps one edge of the box; the weight in points goes to the output unchanged.
    switch (position_) {
        case TppLinePosition::lpTop:
            output.AddLine(box.topLeft(), box.topRight(), weight_);
            break;
        case TppLinePosition::lpBottom:
            output.AddLine(box.bottomLeft(), box.bottomRight(), weight_);
            break;
        case TppLinePosition::lpLeft:
            output.AddLine(box.topLeft(), box.bottomLeft(), weight_);
            break;
        case TppLinePosition::lpRight:
            output.AddLine(box.topRight(), box.bottomRight(), weight_);
            break;
    }
}

}  // namespace kavro::platform
