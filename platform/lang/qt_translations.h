// Qt's own translations for the session's language, so the platform's dialogs and buttons (print
// dialog, message-box buttons, file dialogs) speak the language the library's forms speak.
#pragma once

#include <QString>

namespace kavro::platform {

// Installs Qt's translation for a session language number (1 Portuguese, 2 Spanish, 3 English;
// any other number is Portuguese, the library's own language) in place of the one installed
// before; English needs none. Does nothing without an application object. Returns the name of
// the translation installed, empty when none is (English, or the file is missing).
QString UseQtTranslations(int sessionLanguage);

}  // namespace kavro::platform
