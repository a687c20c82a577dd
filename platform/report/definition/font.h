// The font of a report text: a family as the layout names it ("Arial", "Verdana"), a size in
// points and a style. The family is resolved to an installed font only when pages are made.
#pragma once

#include <QColor>
#include <QString>

namespace kavro::platform {

struct TppFont {
    QString Name = QStringLiteral("Arial");
    double Size = 10;
    bool Bold = false;
    bool Italic = false;
    QColor Color = Qt::black;

    bool operator==(const TppFont&) const = default;
};

// How a text sits in its box.
enum class TppAlignment { taLeftJustify, taRightJustify, taCenter };

}  // namespace kavro::platform
