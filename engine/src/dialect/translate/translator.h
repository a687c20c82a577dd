// Translation of the Oracle dialect into SQLite's or PostgreSQL's. Tokenizer-based: strings, quoted
// identifiers, comments and :params are respected. Unsupported syntax raises kavro::engine::Error,
// never a silent mistranslation.
#pragma once

#include <string_view>

#include "name_lookup.h"
#include "target.h"
#include "translation.h"

namespace kavro::engine::dialect {

// Translates one statement (a trailing ';' is allowed except in blocks, where it is required after
// END). Routine calls inside SQL expressions become ORA_CALL('NAME', args...). Failures raise
// kavro::engine::Error with an ORA code; messages never quote a SET ROLE statement.
// For Target::Postgres the statement's text is PostgreSQL's, its parameters $1, $2, ... in the
// order of `parameters`; what is not printed for the server yet is refused with ORA-03001 naming
// it.
Translation translate(std::string_view oracleSql, const NameLookup& names,
                      Target target = Target::Sqlite);

}  // namespace kavro::engine::dialect
