// Texts made from dotted names: the upper-cased routine name and Oracle's quoted form for errors.
#pragma once

#include <string>
#include <vector>

#include "ast.h"

namespace kavro::engine::dialect {

// KAVRO.PKG_KAVRO.GET_EMPRESA
std::string joinedName(const std::vector<ast::Name>& parts);
// "KAVRO"."PKG_KAVRO"."GET_EMPRESA"
std::string quotedName(const std::vector<ast::Name>& parts);

}  // namespace kavro::engine::dialect
