// A line of text cut to the width of its box, as a clipped box shows it: whole characters only,
// the kept part chosen by the alignment (the start of a left-aligned text, the end of a
// right-aligned one, the middle of a centred one).
#pragma once

#include <QString>
#include <functional>

#include "platform/report/definition/font.h"

namespace kavro::platform {

class TppTextMeasure;

// What a text too wide for its box shows.
enum class TppOverflow {
    Cut,    // the part that fits
    Marks,  // "#" marks filling the box, for a number that must not lose digits
};

// The width of a piece of text, in the unit of the box.
using TppWidthOf = std::function<double(const QString&)>;

// A cheaper width of the run of a text between two of its offsets, close to what measuring the run
// alone gives.
using TppRunWidth = std::function<double(qsizetype from, qsizetype to)>;

// `text` unchanged when it fits in `width`; otherwise the longest run of whole characters (never a
// half of a surrogate pair or an accent without its letter) that fits, by the alignment. With a
// `guess`, the search runs on it and `widthOf` only confirms the run found.
QString FitText(const QString& text, double width, TppAlignment alignment,
                const TppWidthOf& widthOf, const TppRunWidth& guess = {});

// The same with the report's measure and a font, and the overflow rule of the element.
QString FitText(const TppTextMeasure& measure, const TppFont& font, const QString& text,
                double width, TppAlignment alignment, TppOverflow overflow = TppOverflow::Cut);

}  // namespace kavro::platform
