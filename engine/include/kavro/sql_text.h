// Oracle's rules for the text of statements, as the engine applies them: how names fold and when
// they are plain identifiers, and where a statement's :parameters are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kavro/export.h"

namespace kavro::engine {

// Upper-cases every Unicode letter (UTF-8 in and out), as Oracle folds unquoted names.
KAVRO_ENGINE_API std::string upperName(std::string_view name);

// A plain identifier: a letter, then letters, digits, '_', '$' or '#', at most 128 bytes.
KAVRO_ENGINE_API bool isIdentifier(std::string_view name);

// One to three identifiers joined by '.' ("KAVRO.PKG_KAVRO.GET_EMPRESA").
KAVRO_ENGINE_API bool isDottedName(std::string_view name);

// "KAVRO"."PKG"."F": each dotted part in double quotes, as Oracle names objects in its messages.
KAVRO_ENGINE_API std::string quotedDottedName(std::string_view name);

struct ParameterName {
    std::string written;  // as first written, without the colon
    std::string upper;    // folded: the name binding compares
};

// The :name parameters of a statement outside string literals (also N'...' and q'[...]'),
// quoted names and comments: distinct by folded name, in order of first appearance. ":=" and a
// lone colon are not parameters. Text that stops scanning early (an unterminated string while a
// statement is still being written) gives the parameters found before that point.
KAVRO_ENGINE_API std::vector<ParameterName> scanParameters(std::string_view sql);

// Splits a script into its statements at each ';' outside strings, quoted names and comments.
// Plain statements come without their ';'; an anonymous block (BEGIN ... END;) stays whole.
// Each piece is a trimmed slice of the script, in order. Malformed text raises Error (ORA-01756,
// ...).
KAVRO_ENGINE_API std::vector<std::string> splitStatements(std::string_view script);

}  // namespace kavro::engine
