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
constexpr double kMmPerDot = 25.4 / kMeasureDpi;

QString CacheKey(const TppFont& font) {
    return QStringLiteral("%1|%2|%3|%4")
        .arg(font.Name)
        .arg(font.Size)
        .arg(font.Bold ? 1 : 0)
        .arg(font.Italic ? 1 : 0);
}

// The paint device whose resolution the measures use.
QImage& MeasureDevice() {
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

struct TppTextMeasure::Measured {
    QString family;
    QFont font;
    QFontMetricsF metrics;
    QHash<QString, double> widths;  // labels repeat: each text is measured once
};

TppTextMeasure::TppTextMeasure() = default;
TppTextMeasure::~TppTextMeasure() = default;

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

TppTextMeasure::Measured& TppTextMeasure::Entry(const TppFont& font) const {
    const QString key = CacheKey(font);
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        const QString family = ResolveFontFamily(font.Name);
        const QFont qfont = DeviceFont(family, font);
        auto measured = std::make_unique<Measured>(
            Measured{family, qfont, QFontMetricsF(qfont, &MeasureDevice()), {}});
        it = cache_.emplace(key, std::move(measured)).first;
    }
    return *it->second;
}

QString TppTextMeasure::Family(const TppFont& font) const {
    return Entry(font).family;
}

double TppTextMeasure::TextWidth(const TppFont& font, const QString& text) const {
    Measured& entry = Entry(font);
    auto it = entry.widths.constFind(text);
    if (it != entry.widths.constEnd()) {
        return it.value();
    }
    const double width = entry.metrics.horizontalAdvance(text) * kMmPerDot;
    if (entry.widths.size() < 4096) {
        entry.widths.insert(text, width);
    }
    return width;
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
    const double lineWidth = width / kMmPerDot;
    for (const QString& paragraph : normalised.split(u'\n')) {
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, entry.font, &MeasureDevice());
        QTextOption option;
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
