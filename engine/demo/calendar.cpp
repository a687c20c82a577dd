/*
 * Converts a calendar date into the engine's day-count DateTime, refusing dates that do not exist.
 */
#include "demo/calendar.h"

#include <stdexcept>
#include <string>

#include "kavro/civil_date.h"

namespace kavro::demo {

engine::DateTime dateOf(int year, unsigned month, unsigned day) {
    const int m = static_cast<int>(month);
    const int d = static_cast<int>(day);
    // A date that does not exist, such as 2023-2-30, throws invalid_argument before dayNumber ever
    // sees it.
    if (!civil::isValidDate(year, m, d)) {
        throw std::invalid_argument("no such date: " + std::to_string(year) + "-" +
                                    std::to_string(month) + "-" + std::to_string(day));
    }
    return engine::DateTime{static_cast<double>(civil::dayNumber(year, m, d))};
}

}  // namespace kavro::demo
