// Translation of the Oracle dialect into SQLite's. Tokenizer-based: strings, quoted identifiers,
// comments and :params are respected. Unsupported syntax raises kavro::engine::Error, never a
// silent mistranslation.
#pragma once

#include <string_view>

#include "name_lookup.h"
#include "translation.h"

namespace kavro::engine::dialect {

// Translates one statement (a trailing ';' is allowed except in blocks, where it is required after
// END). Routine calls inside SQL expressions become ORA_CALL('NAME', args...). Failures raise
// kavro::engine::Error with an ORA code; messages never quote a SET ROLE statement.
Translation translate(std::string_view oracleSql, const NameLookup& names);

}  // namespace kavro::engine::dialect
