// ALTER SESSION SET name = value [name = value ...]: the session's language and format settings,
// written into the session state as KAVRO.SET_NLS_PARAMETERS writes them, so the connection's
// settings have one owner whichever way they are set.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "target.h"
#include "tokenizer.h"
#include "translation.h"

namespace kavro::engine::dialect {

// Whether tokens [begin, end) are an ALTER SESSION statement.
bool isAlterSession(const std::vector<Token>& tokens, std::size_t begin, std::size_t end);

// The statement that records the settings. Values Oracle refuses fail here, before anything is
// recorded: ORA-12705 (a language, territory or pair of numeric characters not known),
// ORA-01821 (a date format), ORA-03001 (a session parameter the engine does not keep), ORA-02248
// (no session parameter at all). On PostgreSQL the settings are the session's custom settings
// (pgSettingName of session_settings.h), which the server's functions read.
Translation translateAlterSession(const std::vector<Token>& tokens, std::size_t begin,
                                  std::size_t end, Target target = Target::Sqlite);

}  // namespace kavro::engine::dialect
