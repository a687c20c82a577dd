// The types of fields and parameters. Unknown is the type of a parameter no value was given to.
#pragma once

namespace kavro::platform {

enum class TFieldType { Unknown, Float, Integer, DateTime, String, Blob };

}  // namespace kavro::platform
