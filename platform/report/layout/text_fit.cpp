#include "platform/report/layout/text_fit.h"

#include <QTextBoundaryFinder>
#include <cmath>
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
                const TppWidthOf& widthOf, const TppRunWidth& guess) {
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
    const auto run = [&](std::size_t count) {
        return Characters(text, bounds, firstOf(count), count);
    };
    const auto fitsIn = [&](const std::function<double(std::size_t)>& widthOfCount,
                            std::size_t count) {
        return widthOfCount(count) <= width + kTolerance;
    };
    const auto measured = [&](std::size_t count) { return widthOf(run(count)); };
    const auto guessed = [&](std::size_t count) {
        const std::size_t first = firstOf(count);
        return guess(bounds[first], bounds[first + count]);
    };
    // Wider runs never fit better, so the longest that fits is found by halving: on the guess
    // when there is one, on the measure otherwise.
    std::size_t fits = 0;
    std::size_t tooLong = characters;
    while (tooLong - fits > 1) {
        const std::size_t count = fits + (tooLong - fits) / 2;
        if (fitsIn(guess ? std::function<double(std::size_t)>(guessed) : measured, count)) {
            fits = count;
        } else {
            tooLong = count;
        }
    }
    if (guess) {
        // The measure has the last word: the guess may be off by a character either way. The run
        // found is measured last, so a measure that keeps its last text has it at hand.
        while (fits + 1 < characters && fitsIn(measured, fits + 1)) {
            ++fits;
        }
        while (fits > 0 && !fitsIn(measured, fits)) {
            --fits;
        }
    }
    return run(fits);
}

QString FitText(const TppTextMeasure& measure, const TppFont& font, const QString& text,
                double width, TppAlignment alignment, TppOverflow overflow) {
    const TppWidthOf widthOf = [&](const QString& part) { return measure.TextWidth(font, part); };
    const auto fit = [&](const QString& shown) {
        if (shown.isEmpty() || widthOf(shown) <= width + kTolerance) {
            return shown;
        }
        // One layout of the text gives the width of every run, so the search shapes no run.
        const std::vector<double> carets = measure.CaretPositions(font, shown);
        const TppRunWidth guess = [&](qsizetype from, qsizetype to) {
            return std::abs(carets[std::size_t(to)] - carets[std::size_t(from)]);
        };
        return FitText(shown, width, alignment, widthOf, guess);
    };
    if (overflow == TppOverflow::Cut || text.isEmpty() || widthOf(text) <= width + kTolerance) {
        return fit(text);
    }
    return fit(QString(text.size(), u'#'));
}

}  // namespace kavro::platform
