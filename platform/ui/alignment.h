// Horizontal alignment of a control's text.
#pragma once

namespace kavro::platform {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

}  // namespace kavro::platform
