#include "demo/calendar.h"

#include <chrono>
#include <stdexcept>
#include <string>

namespace kavro::demo {

engine::DateTime dateOf(int year, unsigned month, unsigned day) {
    using namespace std::chrono;
    const year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                              std::chrono::day{day}};
    if (!date.ok()) {
        throw std::invalid_argument("no such date: " + std::to_string(year) + "-" +
                                    std::to_string(month) + "-" + std::to_string(day));
    }
    constexpr year_month_day epoch{std::chrono::year{1899}, December, std::chrono::day{30}};
    return engine::DateTime{static_cast<double>((sys_days{date} - sys_days{epoch}).count())};
}

}  // namespace kavro::demo
