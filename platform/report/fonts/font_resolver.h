// Resolves the font names of report layouts ("Arial", "Verdana") to the installed family that
// stands in for them (Liberation Sans is metric-compatible with Arial), so that widths and page
// breaks are the same on every machine with the project's fonts. Qt's font database asks
// fontconfig, whose substitution rules name the stand-ins.
#pragma once

#include <QString>

namespace kavro::platform {

// The family a font named `name` prints with. Answers are cached for the process; needs the Qt
// application object.
QString ResolveFontFamily(const QString& name);

}  // namespace kavro::platform
