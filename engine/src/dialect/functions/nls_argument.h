// The settings a conversion (TO_CHAR, TO_NUMBER, TO_DATE) runs with: the session's, or with the
// call's NLS argument (its third) over them for that call alone.
#pragma once

#include <optional>

#include <sqlite3.h>

#include "dialect/values/nls_parameters.h"
#include "session_context.h"

namespace kavro::engine::dialect {

class ConversionSettings {
  public:
    // ORA-12702 for an NLS argument the conversion does not take.
    ConversionSettings(sqlite3_context* ctx, int argc, sqlite3_value** argv, NlsUse use);

    const SessionSettings& get() const { return own_ ? *own_ : session_; }

  private:
    const SessionSettings& session_;
    std::optional<SessionSettings> own_;  // only when the call has an NLS argument
};

}  // namespace kavro::engine::dialect
