// The process-wide number and date formats that every conversion between values and text uses
// unless it is handed its own. Date-time formats use the platform's pattern letters:
//   d dd ddd dddd   day, two-digit day, short and long day name
//   m mm mmm mmmm   month, two-digit month, short and long month name (minutes right after h/hh)
//   yy yyyy         two- and four-digit year
//   h hh  n nn  s ss  z zzz   hour, minute, second, millisecond
//   am/pm a/p       12-hour clock with the marker
//   '...' "..."     literal text; any other character stands for itself
#pragma once

#include <QChar>
#include <QString>

namespace kavro::platform {

struct FormatSettings {
    QChar DecimalSeparator = QLatin1Char('.');
    QChar ThousandSeparator = QLatin1Char(',');
    QString ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");

    // Separators and short date format of the system's regional settings.
    static FormatSettings FromSystem();
};

// The process-wide settings, read from the system the first time they are asked for.
FormatSettings& GlobalFormatSettings();

// Replaces the process-wide settings for a scope (tests) and puts the old ones back at its end.
class ScopedFormatSettings {
  public:
    explicit ScopedFormatSettings(const FormatSettings& settings);
    ~ScopedFormatSettings();
    ScopedFormatSettings(const ScopedFormatSettings&) = delete;
    ScopedFormatSettings& operator=(const ScopedFormatSettings&) = delete;

  private:
    FormatSettings saved_;
};

// The system's short date pattern (Qt's letters) in the platform's letters: M becomes m, the rest
// has the same meaning in both.
QString DatePatternFromQt(const QString& qtPattern);

}  // namespace kavro::platform
