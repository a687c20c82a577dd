// The texts the report kit writes itself (status lines while a report is made and shown, and the
// "page N of M" system variable), in the report's language.
#pragma once

#include <QString>

namespace kavro::platform {

// The report's language. A new report speaks English, as the kit does out of the box; a form
// sets the session's language on the reports it makes.
enum class TppLanguage { English, Portuguese, Spanish };

// The language of a session's language number (1 Portuguese, 2 Spanish, 3 English); any other
// number is the library's own language, Portuguese.
TppLanguage LanguageOfSession(int number);

QString AccessingDataText(TppLanguage language);
QString CalculatingPageText(TppLanguage language, int page);
QString PrintingPageText(TppLanguage language, int page, int count);
QString PageOfText(TppLanguage language, int page, int count);

}  // namespace kavro::platform
