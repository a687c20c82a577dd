// How kavro-sql prints a field's value: Null as nothing, dates as YYYY-MM-DD HH:MM:SS, numbers in
// plain C-locale decimal form without grouping (whole numbers without a decimal part), texts with
// tab, line breaks and backslash escaped so every row stays one line, and control characters and
// bytes that are not UTF-8 written as \xNN so that no stored byte can drive the reader's terminal.
#pragma once

#include <string>

#include "kavro/engine.h"

namespace kavro::shell {

std::string valueText(const engine::Value& value);
std::string numberText(double value);
std::string escapedText(const std::string& text);

}  // namespace kavro::shell
