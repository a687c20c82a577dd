#include "platform/core/format_settings.h"

#include <QLocale>

namespace kavro::platform {

FormatSettings FormatSettings::FromSystem() {
    const QLocale system = QLocale::system();
    FormatSettings settings;
    const QString decimal = system.decimalPoint();
    const QString group = system.groupSeparator();
    if (decimal.size() == 1) {
        settings.DecimalSeparator = decimal.front();
    }
    if (group.size() == 1) {
        settings.ThousandSeparator = group.front();
    }
    if (settings.ThousandSeparator == settings.DecimalSeparator) {
        // A locale without grouping must not make the two separators ambiguous.
        settings.ThousandSeparator =
            settings.DecimalSeparator == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    }
    settings.ShortDateFormat = DatePatternFromQt(system.dateFormat(QLocale::ShortFormat));
    return settings;
}

FormatSettings& GlobalFormatSettings() {
    static FormatSettings settings = FormatSettings::FromSystem();
    return settings;
}

ScopedFormatSettings::ScopedFormatSettings(const FormatSettings& settings)
    : saved_(GlobalFormatSettings()) {
    GlobalFormatSettings() = settings;
}

ScopedFormatSettings::~ScopedFormatSettings() {
    GlobalFormatSettings() = saved_;
}

QString DatePatternFromQt(const QString& qtPattern) {
    QString pattern;
    bool quoted = false;
    for (const QChar c : qtPattern) {
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
        }
        pattern += (!quoted && c == QLatin1Char('M')) ? QLatin1Char('m') : c;
    }
    return pattern.isEmpty() ? FormatSettings().ShortDateFormat : pattern;
}

}  // namespace kavro::platform
