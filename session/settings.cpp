#include "session/settings.h"

#include <stdexcept>

namespace kavro::session {

QString Setting(const char* name) {
    return qEnvironmentVariable(name);
}

QString QuotedRolePassword() {
    const QString password = Setting(kRolePasswordSetting);
    for (const QChar c : password) {
        if (c == QLatin1Char('"') || c.category() == QChar::Other_Control) {
            throw std::runtime_error(std::string("The setting ") + kRolePasswordSetting +
                                     " holds a character a role password cannot have");
        }
    }
    return QLatin1Char('"') + password + QLatin1Char('"');
}

}  // namespace kavro::session
