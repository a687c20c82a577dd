// Resolves the font names of report layouts ("Arial", "Verdana") through fontconfig to the
// installed family that stands in for them (Liberation Sans is metric-compatible with Arial), so
// that widths and page breaks are the same on every machine with the project's fonts.
#pragma once

#include <QString>

namespace kavro::platform {

// The family fontconfig chooses for `name`; the name itself when fontconfig finds nothing.
// Answers are cached for the process.
QString ResolveFontFamily(const QString& name);

// The font file fontconfig chooses for `name` (for checks of the installation).
QString ResolveFontFile(const QString& name);

}  // namespace kavro::platform
