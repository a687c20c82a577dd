/*
 * Lays out multi-line text: Bottom and Print both wrap the content through the print context's
 * measure at the box width, so the height reported matches the lines drawn. Subclasses only supply
 * Content: TppMemo joins its fixed lines and TppDBMemo formats a field of the current row.
 */
#include "platform/report/definition/memo.h"

#include <algorithm>

#include "platform/report/layout/display_text.h"
#include "platform/report/layout/print_context.h"
#include "platform/report/layout/text_fit.h"
#include "platform/report/layout/text_measure.h"

namespace kavro::platform {

double TppCustomMemo::Bottom(const TppPrintContext& context) const {
    if (!stretch_) {
        return TppComponent::Bottom(context);
    }
    const QString content = Content(context);
    if (content.isEmpty()) {
        return TppComponent::Bottom(context);
    }
    const TppTextMeasure& measure = context.Measure();
    const int lines = int(measure.WrapLines(Font(), content, Width()).size());
    // Never shorter than the box: top 5, height 10, four lines of 4.2 mm give 5 + max(10, 16.8) =
    // 21.8.
    return Top() + std::max(Height(), lines * measure.LineHeight(Font()));
}

void TppCustomMemo::Print(const TppPrintContext& context, TppBandOutput& output) const {
    const QString content = Content(context);
    if (content.isEmpty()) {
        return;
    }
    const TppTextMeasure& measure = context.Measure();
    const double lineHeight = measure.LineHeight(Font());
    const QStringList lines = measure.WrapLines(Font(), content, Width());
    double top = Top();
    for (const QString& line : lines) {
        // Without stretching the box keeps its height and the lines below it are not printed.
        if (!stretch_ && top + lineHeight > Top() + Height() + 1e-9 && top > Top()) {
            break;
        }
        // A word wider than the box is cut to it, like any line of a fixed box.
        const QString shown = FitText(measure, Font(), line, Width(), Alignment());
        // A line that fits to nothing adds no text but still advances by a line, so blank lines
        // keep their space.
        if (!shown.isEmpty()) {
            output.AddText(QRectF(Left(), top, Width(), lineHeight), shown, Font(), Alignment());
        }
        top += lineHeight;
    }
}

QString TppMemo::Content(const TppPrintContext& context) const {
    // Each stored line becomes a hard break that the wrapping keeps.
    return lines_.join(u'\n');
}

QString TppDBMemo::Content(const TppPrintContext& context) const {
    return DisplayText(context.FieldValue(pipeline_.data(), dataField_), QString());
}

}  // namespace kavro::platform
