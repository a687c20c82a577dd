// Format settings with explicit separators, so results never depend on the machine's locale.
#pragma once

#include "platform/core/format_settings.h"

namespace kavro::platform::test {

inline FormatSettings Settings(QChar decimal, QChar thousand = QLatin1Char(' '),
                               const char* shortDate = "dd/mm/yyyy",
                               const char* longTime = "hh:nn:ss") {
    FormatSettings settings;
    settings.DecimalSeparator = decimal;
    settings.ThousandSeparator = thousand;
    settings.ShortDateFormat = QString::fromLatin1(shortDate);
    settings.LongTimeFormat = QString::fromLatin1(longTime);
    return settings;
}

inline FormatSettings Brazilian() {
    return Settings(QLatin1Char(','), QLatin1Char('.'));
}

inline FormatSettings American() {
    return Settings(QLatin1Char('.'), QLatin1Char(','), "m/d/yy", "h:nn:ss am/pm");
}

}  // namespace kavro::platform::test
