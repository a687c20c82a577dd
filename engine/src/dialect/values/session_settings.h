// A session's language and format settings (Oracle's NLS parameters), as KAVRO.SET_NLS_PARAMETERS
// records them in the session state. A session that never set them has Oracle's defaults:
// DD-MON-RR, '.' decimal and ',' group characters, '$', American names.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "date_format.h"
#include "number_format.h"

namespace kavro::engine::dialect {

struct SessionSettings {
    std::string dateFormat = "DD-MON-RR";
    NumericSymbols numeric;
    DateLanguage language = DateLanguage::English;

    // Takes one NAME -> VALUE pair of the session state: NLS_DATE_FORMAT, NLS_NUMERIC_CHARACTERS,
    // NLS_CURRENCY, NLS_LANGUAGE, NLS_DATE_LANGUAGE, NLS_TERRITORY. A Null value (the row was
    // removed) brings the setting back to its default; other names are not settings and are
    // left alone. A value Oracle would refuse (ORA-12705) leaves the setting as it was.
    void apply(std::string_view name, std::optional<std::string_view> value);

  private:
    // What was set, whatever the order of the rows: explicit characters and currency win over
    // the territory's, NLS_DATE_LANGUAGE over NLS_LANGUAGE.
    void settle();
    std::optional<std::string> dateFormat_;
    std::optional<std::pair<char, char>> numericCharacters_;
    std::optional<std::string> currency_;
    NumericSymbols territory_;
    std::optional<DateLanguage> language_;
    std::optional<DateLanguage> dateLanguage_;
};

// The language that names NLS_LANGUAGE / NLS_DATE_LANGUAGE give; nullopt for one not known here.
std::optional<DateLanguage> dateLanguageNamed(std::string_view name);

// The decimal and group characters of an NLS_NUMERIC_CHARACTERS value: two different characters,
// neither a digit nor + - < >; nullopt for any other value.
std::optional<std::pair<char, char>> numericCharactersOf(std::string_view value);

// What an NLS_TERRITORY brings: its number symbols and its date format.
struct Territory {
    NumericSymbols numeric;
    std::string_view dateFormat;
};

// The territory of that name (AMERICA, BRAZIL, SPAIN); nullopt for one not known here.
std::optional<Territory> territoryNamed(std::string_view name);

// The PostgreSQL session's custom setting that holds an NLS parameter: NLS_DATE_FORMAT is
// kavro.nls_date_format.
std::string pgSettingName(std::string_view nlsName);

// The table of the connection's session state (NAME -> VALUE rows, in temporary storage), where
// the settings are recorded.
inline constexpr const char* kSessionStateTable = "KAVRO_SESSION_STATE";

}  // namespace kavro::engine::dialect
