// Measures report texts in millimetres, the same on every device: fonts resolve to installed
// families once, hinting is off and widths come from a fixed high resolution.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/report/definition/font.h"

namespace kavro::platform {

class TppTextMeasure {
  public:
    TppTextMeasure();
    ~TppTextMeasure();
    TppTextMeasure(const TppTextMeasure&) = delete;
    TppTextMeasure& operator=(const TppTextMeasure&) = delete;

    double TextWidth(const TppFont& font, const QString& text) const;
    // The distance from the start of the text to each of its offsets (0 to its length) as the sum
    // of its characters' own advances: close to the width of any run, without shaping it.
    std::vector<double> CaretPositions(const TppFont& font, const QString& text) const;
    // From the top of a line to its baseline.
    double Ascent(const TppFont& font) const;
    // The distance between the tops of two lines of the font.
    double LineHeight(const TppFont& font) const;
    // The text broken into lines no wider than `width` at word boundaries (a word longer than the
    // width gets a line of its own); line breaks in the text start new lines and empty lines stay.
    QStringList WrapLines(const TppFont& font, const QString& text, double width) const;

    // The installed family a layout's font name prints with.
    QString Family(const TppFont& font) const;
    // A QFont for the font at the point size asked, for drawing on a device.
    static QFont DeviceFont(const QString& family, const TppFont& font);

  private:
    struct Measured;
    Measured& Entry(const TppFont& font) const;

    // What sets a font's measures apart: its colour does not.
    using Key = std::tuple<QString, double, bool, bool>;
    mutable std::map<Key, std::unique_ptr<Measured>> cache_;
};

}  // namespace kavro::platform
