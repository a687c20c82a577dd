// The NLS argument of TO_CHAR, TO_NUMBER and TO_DATE: 'NLS_NUMERIC_CHARACTERS = '',.'' NLS_CURRENCY
// = ''R$''' or 'NLS_DATE_LANGUAGE = PORTUGUESE', settings for that one call over the session's.
#pragma once

#include <string_view>

#include "session_settings.h"

namespace kavro::engine::dialect {

// What the call converts, which decides the settings it takes.
enum class NlsUse {
    Date,    // NLS_DATE_LANGUAGE
    Number,  // NLS_NUMERIC_CHARACTERS, NLS_CURRENCY
};

// `session` with the settings `text` names. ORA-12702 for a setting the call does not take, a
// value Oracle does not know, or text of another shape.
SessionSettings withNlsParameters(SessionSettings session, std::string_view text, NlsUse use);

}  // namespace kavro::engine::dialect
