// Reads an anonymous PL/SQL block ([DECLARE ...] BEGIN ... [EXCEPTION ...] END;) into a Program:
// declarations with their types, the control statements, and every piece of SQL translated once
// with the block's variables as parameters. What PL/SQL has and this does not take is ORA-03001
// naming it; what PL/SQL refuses is ORA-06550 with the compiler's PLS message.
#pragma once

#include <vector>

#include "dialect/translate/name_lookup.h"
#include "dialect/translate/target.h"
#include "dialect/translate/tokenizer.h"
#include "dialect/translate/translation.h"

namespace kavro::engine::dialect::plsql {

// The block's translation: kind Block, its program, the caller's binds it uses as parameters.
Translation translateBlock(const std::vector<Token>& tokens, const NameLookup& names,
                           Target target = Target::Sqlite);

}  // namespace kavro::engine::dialect::plsql
