// The one-row rule of the lookup searches: whether a result has no row, exactly one, or more,
// found by reading at most two rows (a large result is never counted).
#pragma once

#include <functional>

namespace kavro::platform {
class TDataSet;
}

namespace kavro::lookup {

enum class TRowsFound { None, One, Several };

// Leaves the first row current.
TRowsFound RowsFound(platform::TDataSet& dataSet);

// The rule after a search: exactly one row runs `confirm`; several leave the first row current
// and end the command silently (EAbort); none leaves the empty result.
void ConfirmSingleRow(platform::TDataSet& dataSet, const std::function<void()>& confirm);

}  // namespace kavro::lookup
