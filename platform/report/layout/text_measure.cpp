/*
 * Measures report text in millimetres: widths, caret positions, ascents, line heights and line
 * breaks. Each distinct name, size, bold and italic gets one Measured entry, made on first use by
 * Entry with the resolved family, a QFont with hinting and kerning off, and metrics on a 1200 dpi
 * image. Widths are taken in dots at that resolution and multiplied by kMmPerDot; WrapLines lays
 * text out on the same image. Widths of whole texts and of single characters are cached inside the
 * entry.
 */
#include "platform/report/layout/text_measure.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>
#include <QTextOption>

#include "platform/report/fonts/font_resolver.h"

namespace kavro::platform {

namespace {

// Widths are taken at this resolution and turned into millimetres.
constexpr int kMeasureDpi = 1200;
// 25.4 mm per inch over 1200 dots: about 0.0212 mm per dot.
constexpr double kMmPerDot = 25.4 / kMeasureDpi;

// The paint device whose resolution the measures use.
QImage& MeasureDevice() {
    // Built once, on the first call; 1200 / 0.0254 is 47244.09, rounded to 47244 dots per metre.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(kMeasureDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

}  // namespace

// Held through unique_ptr in cache_, so the reference Entry returns stays valid while other fonts
// are added.
struct TppTextMeasure::Measured {
    QString family;
    QFont font;
    QFontMetricsF metrics;
    QHash<QString, double> widths;    // labels repeat: each text is measured once
    QHash<QString, double> advances;  // of single characters, for the carets
    // The text measured last: a text is measured to fit its box and again when it is placed.
    QString lastText;
    double lastWidth = 0;
};

TppTextMeasure::TppTextMeasure() = default;
TppTextMeasure::~TppTextMeasure() = default;

// Kerning off keeps a run's width close to the sum of its characters' advances, which
// CaretPositions adds up.
QFont TppTextMeasure::DeviceFont(const QString& family, const TppFont& font) {
    QFont qfont(family);
    qfont.setPointSizeF(font.Size);
    qfont.setBold(font.Bold);
    qfont.setItalic(font.Italic);
    qfont.setHintingPreference(QFont::PreferNoHinting);
    qfont.setKerning(false);
    qfont.setStyleStrategy(QFont::PreferOutline);
    return qfont;
}

// A font seen before returns its entry; a new one resolves its family and builds its metrics once.
TppTextMeasure::Measured& TppTextMeasure::Entry(const TppFont& font) const {
    const Key key{font.Name, font.Size, font.Bold, font.Italic};
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        const QString family = ResolveFontFamily(font.Name);
        const QFont qfont = DeviceFont(family, font);
        auto measured = std::make_unique<Measured>(
            Measured{family, qfont, QFontMetricsF(qfont, &MeasureDevice()), {}, {}, {}, 0});
        it = cache_.emplace(key, std::move(measured)).first;
    }
    return *it->second;
}

QString TppTextMeasure::Family(const TppFont& font) const {
    return Entry(font).family;
}

// The last text is checked before the hash, since fitting and then placing a text measures it
// twice in a row.
double TppTextMeasure::TextWidth(const TppFont& font, const QString& text) const {
    Measured& entry = Entry(font);
    if (text == entry.lastText) {
        return entry.lastWidth;
    }
    auto it = entry.widths.constFind(text);
    const double width = it != entry.widths.constEnd()
                             ? it.value()
                             : entry.metrics.horizontalAdvance(text) * kMmPerDot;
    // The cache stops growing at 4096 texts; later texts are measured each time, though still kept
    // as the last text.
    if (it == entry.widths.constEnd() && entry.widths.size() < 4096) {
        entry.widths.insert(text, width);
    }
    entry.lastText = text;
    entry.lastWidth = width;
    return width;
}

// Returns text.size() + 1 positions. Example: "a" then a surrogate pair, with advances 2 and 3,
// gives 0, 2, 5, 5.
std::vector<double> TppTextMeasure::CaretPositions(const TppFont& font, const QString& text) const {
    Measured& entry = Entry(font);
    std::vector<double> carets;
    carets.reserve(std::size_t(text.size()) + 1);
    carets.push_back(0);
    for (qsizetype at = 0; at < text.size(); ++at) {
        // A surrogate pair is one character: its advance falls on its first half.
        const qsizetype length =
            text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2
                                                                                                : 1;
        const QString character = text.mid(at, length);
        auto it = entry.advances.constFind(character);
        if (it == entry.advances.constEnd()) {
            it = entry.advances.insert(character,
                                       entry.metrics.horizontalAdvance(character) * kMmPerDot);
        }
        carets.push_back(carets.back() + it.value());
        if (length == 2) {
            carets.push_back(carets.back());
            ++at;
        }
    }
    return carets;
}

double TppTextMeasure::Ascent(const TppFont& font) const {
    return Entry(font).metrics.ascent() * kMmPerDot;
}

double TppTextMeasure::LineHeight(const TppFont& font) const {
    return Entry(font).metrics.height() * kMmPerDot;
}

QStringList TppTextMeasure::WrapLines(const TppFont& font, const QString& text,
                                      double width) const {
    Measured& entry = Entry(font);
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(u'\r', u'\n');
    QStringList lines;
    // The layout works in dots of the measuring image, so 50 mm becomes about 2362 dots.
    const double lineWidth = width / kMmPerDot;
    for (const QString& paragraph : normalised.split(u'\n')) {
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, entry.font, &MeasureDevice());
        QTextOption option;
        // Breaks at word boundaries and, where one word alone is wider than the line, inside that
        // word.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(lineWidth);
            QString part = paragraph.mid(line.textStart(), line.textLength());
            // The blanks a line breaks at belong to no line.
            while (part.endsWith(u' ')) {
                part.chop(1);
            }
            lines << part;
        }
        layout.endLayout();
    }
    return lines;
}

}  // namespace kavro::platform
