// Unicode case mapping of UTF-8 text, as Oracle's UPPER / LOWER and its name folding do it.
#pragma once

#include <string>
#include <string_view>

namespace kavro::engine::dialect {

std::string upperText(std::string_view utf8);
std::string lowerText(std::string_view utf8);

}  // namespace kavro::engine::dialect
