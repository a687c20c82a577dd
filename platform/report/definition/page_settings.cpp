#include "platform/report/definition/page_settings.h"

namespace kavro::platform {

double TppPageSettings::PageWidth() const {
    return Orientation == TppOrientation::poPortrait ? PaperWidth : PaperHeight;
}

double TppPageSettings::PageHeight() const {
    return Orientation == TppOrientation::poPortrait ? PaperHeight : PaperWidth;
}

}  // namespace kavro::platform
