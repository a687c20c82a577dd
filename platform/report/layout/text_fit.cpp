#include "platform/report/layout/text_fit.h"

#include <QTextBoundaryFinder>
#include <vector>

#include "platform/report/layout/text_measure.h"

namespace kavro::platform {

namespace {

// Widths are in millimetres; a rounding step of the measure does not cut a character.
constexpr double kTolerance = 1e-6;

// The offsets where characters as a reader sees them begin, and the text's end.
std::vector<qsizetype> CharacterBounds(const QString& text) {
    std::vector<qsizetype> bounds;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = 0; at >= 0; at = finder.toNextBoundary()) {
        bounds.push_back(at);
    }
    return bounds;
}

// The part of `text` from character `first` on, `count` characters long.
QString Characters(const QString& text, const std::vector<qsizetype>& bounds, std::size_t first,
                   std::size_t count) {
    const qsizetype from = bounds[first];
    return text.mid(from, bounds[first + count] - from);
}

}  // namespace

QString FitText(const QString& text, double width, TppAlignment alignment,
                const TppWidthOf& widthOf) {
    if (text.isEmpty() || widthOf(text) <= width + kTolerance) {
        return text;
    }
    const std::vector<qsizetype> bounds = CharacterBounds(text);
    const std::size_t characters = bounds.size() - 1;
    // Where a run of `count` characters starts, by the alignment.
    const auto firstOf = [&](std::size_t count) -> std::size_t {
        switch (alignment) {
            case TppAlignment::taLeftJustify:
                return 0;
            case TppAlignment::taRightJustify:
                return characters - count;
            case TppAlignment::taCenter:
                return (characters - count) / 2;
        }
        return 0;
    };
    // Wider runs never fit better, so the longest that fits is found by halving.
    std::size_t fits = 0;
    std::size_t tooLong = characters;
    while (tooLong - fits > 1) {
        const std::size_t count = fits + (tooLong - fits) / 2;
        if (widthOf(Characters(text, bounds, firstOf(count), count)) <= width + kTolerance) {
            fits = count;
        } else {
            tooLong = count;
        }
    }
    return Characters(text, bounds, firstOf(fits), fits);
}

QString FitText(const TppTextMeasure& measure, const TppFont& font, const QString& text,
                double width, TppAlignment alignment, TppOverflow overflow) {
    const TppWidthOf widthOf = [&](const QString& part) { return measure.TextWidth(font, part); };
    if (overflow == TppOverflow::Cut || text.isEmpty() || widthOf(text) <= width + kTolerance) {
        return FitText(text, width, alignment, widthOf);
    }
    return FitText(QString(text.size(), u'#'), width, alignment, widthOf);
}

}  // namespace kavro::platform
