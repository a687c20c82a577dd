// Month and day names of the date languages a session can choose (NLS_DATE_LANGUAGE): upper-case
// UTF-8, Sunday first. Abbreviations are the first three characters of the name.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kavro::engine::dialect {

enum class DateLanguage { English, Portuguese, Spanish };

struct DateNames {
    std::array<std::string_view, 12> months;
    std::array<std::string_view, 7> days;
    std::size_t monthWidth;  // characters of the longest month name: MONTH pads to it
    std::size_t dayWidth;    // the same for DAY
};

const DateNames& dateNames(DateLanguage language);

// Characters (not bytes) of UTF-8 text.
std::size_t characterCount(std::string_view text);
// The first `count` characters of UTF-8 text.
std::string_view firstCharacters(std::string_view text, std::size_t count);

}  // namespace kavro::engine::dialect
