// Names as Oracle treats them: user, role and routine names compare without regard to case and
// are kept upper-cased.
#pragma once

#include <string>
#include <string_view>

namespace kavro::engine {

// Upper-cases every Unicode letter (UTF-8 in and out).
std::string upperName(std::string_view name);

// A plain identifier: a letter, then letters, digits, '_', '$' or '#', at most 128 bytes.
bool isIdentifier(std::string_view name);

// One to three identifiers joined by '.' ("KAVRO.PKG_KAVRO.GET_EMPRESA").
bool isDottedName(std::string_view name);

// "KAVRO"."PKG"."F": each dotted part in double quotes, as Oracle names objects in its messages.
std::string quotedDottedName(std::string_view name);

}  // namespace kavro::engine
