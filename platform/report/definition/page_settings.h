// The paper of a report and the margins around its printable area, all in millimetres.
#pragma once

#include <QString>

namespace kavro::platform {

enum class TppOrientation { poPortrait, poLandscape };

struct TppPageSettings {
    QString PaperName = QStringLiteral("A4");
    // The paper as it is fed, before the orientation turns it.
    double PaperWidth = 210.079;
    double PaperHeight = 297.127;
    TppOrientation Orientation = TppOrientation::poPortrait;
    double MarginTop = 6.35;
    double MarginBottom = 6.35;
    double MarginLeft = 6.35;
    double MarginRight = 6.35;

    // The page as it is printed, turned by the orientation.
    double PageWidth() const;
    double PageHeight() const;
    double PrintableWidth() const { return PageWidth() - MarginLeft - MarginRight; }
    double PrintableHeight() const { return PageHeight() - MarginTop - MarginBottom; }
};

}  // namespace kavro::platform
