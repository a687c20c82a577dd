// Constructs of Oracle's SQL that the dialect knows by name but does not build. Where the parser
// (or the name check) would otherwise fail on one with a code about something else, it asks this
// table and refuses with "ORA-03001: unimplemented feature: <construct>". Building a construct
// takes its row out of the table.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "kavro/engine.h"
#include "tokenizer.h"

namespace kavro::engine::dialect {

// ORA-03001 naming `feature`.
Error unimplementedFeature(std::string_view feature);

// Throws ORA-03001 when tokens[pos, end) start with an unbuilt construct; otherwise returns.
void refuseUnbuiltAt(const std::vector<Token>& tokens, std::size_t pos, std::size_t end);

}  // namespace kavro::engine::dialect
