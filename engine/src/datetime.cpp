// The platform's date-time (days since 30 December 1899, time of day as the fraction) against the
// calendar and the stored text of DATE columns, and the engine's clock.
#include <cmath>

#include "dialect/values/ora_codes.h"
#include "kavro/civil_date.h"
#include "kavro/engine.h"

namespace kavro::engine {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Before the epoch the day counts backwards while the fraction still counts forwards (-1.25 is
// 29 Dec 1899, 06:00).
DateTime fromCivil(const civil::DateTime& t) {
    const std::int64_t day = civil::dayNumber(t.year, t.month, t.day);
    const double fraction =
        static_cast<double>(t.hour * 3600 + t.minute * 60 + t.second) / kSecondsPerDay;
    const double days = static_cast<double>(day);
    return DateTime{day < 0 ? days - fraction : days + fraction};
}

[[noreturn]] void yearOutOfRange() {
    throw ora::error(ora::Code::YearOutOfRange);
}

}  // namespace

std::string formatDateTime(DateTime dt) {
    if (!std::isfinite(dt.days) || std::fabs(dt.days) > 3.0e6) {
        yearOutOfRange();
    }
    std::int64_t day = static_cast<std::int64_t>(std::trunc(dt.days));
    std::int64_t seconds = std::llround(std::fabs(dt.days - static_cast<double>(day)) *
                                        static_cast<double>(kSecondsPerDay));
    if (seconds == kSecondsPerDay) {  // rounding reached midnight of the next calendar day
        seconds = 0;
        day += 1;
    }
    civil::DateTime t = civil::dateOfDay(day);
    if (t.year < 1 || t.year > 9999) {
        yearOutOfRange();
    }
    t.hour = static_cast<int>(seconds / 3600);
    t.minute = static_cast<int>(seconds / 60 % 60);
    t.second = static_cast<int>(seconds % 60);
    return civil::formatStored(t);
}

bool parseDateTime(std::string_view text, DateTime& out) {
    const auto t = civil::parseStored(text);
    if (!t) {
        return false;
    }
    out = fromCivil(*t);
    return true;
}

DateTime systemNow() {
    return fromCivil(civil::localNow());
}

namespace {
// The process's server clock; empty means the system clock. Read and set on the one thread that
// uses the engine, like every other engine object.
std::function<DateTime()>& serverClock() {
    static std::function<DateTime()> clock;
    return clock;
}
}  // namespace

void setServerClock(std::function<DateTime()> clock) {
    serverClock() = std::move(clock);
}

DateTime serverNow() {
    const auto& clock = serverClock();
    if (!clock) {
        return systemNow();
    }
    // Whatever the clock says, SYSDATE has whole seconds.
    const double seconds = std::round(clock().days * 86400.0);
    return DateTime{seconds / 86400.0};
}

}  // namespace kavro::engine
