// Date-times to text and back with the patterns of the format settings (letters listed in
// format_settings.h).
#pragma once

#include <QString>

#include "platform/core/date_time.h"
#include "platform/core/format_settings.h"

namespace kavro::platform {

QString FormatDateTime(const QString& pattern, TDateTime value,
                       const FormatSettings& settings = GlobalFormatSettings());

// The short date format; DateTimeToStr adds a blank and the long time format when the value has a
// time of day.
QString DateToStr(TDateTime value, const FormatSettings& settings = GlobalFormatSettings());
QString TimeToStr(TDateTime value, const FormatSettings& settings = GlobalFormatSettings());
QString DateTimeToStr(TDateTime value, const FormatSettings& settings = GlobalFormatSettings());

// Reading follows the order of day, month and year in the short date format; day and month may
// have one or two digits, the year two or four (a two-digit year falls within 50 years before the
// current year and 49 after). A time is h:n[:s[.z]] with an optional AM or PM. StrToDateTime
// takes a date, a date and a time, or a time alone. Bad text raises EConvertError naming the text.
TDateTime StrToDate(const QString& text, const FormatSettings& settings = GlobalFormatSettings());
TDateTime StrToDateTime(const QString& text,
                        const FormatSettings& settings = GlobalFormatSettings());
bool TryStrToDate(const QString& text, TDateTime& value,
                  const FormatSettings& settings = GlobalFormatSettings());
bool TryStrToDateTime(const QString& text, TDateTime& value,
                      const FormatSettings& settings = GlobalFormatSettings());

}  // namespace kavro::platform
