/*
 * Converts between the platform's day-count date-time and calendar parts, Qt types and the local
 * clock. Split rounds a value to whole milliseconds and carries a rounded midnight into the next
 * day. DecodeDate, DecodeTime and ToQDateTime all go through Split, so the date and time they
 * report agree. Encoding goes the other way, through the calendar library's day numbers. Now reads
 * a replaceable clock held in one function-local slot, which SetLocalClock and ScopedLocalClock
 * write.
 */
#include "platform/core/date_time.h"

#include <cmath>
#include <cstdint>

#include "kavro/civil_date.h"
#include "platform/core/convert_error.h"

namespace kavro::platform {

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

// The calendar day (days from the epoch) and the milliseconds into it, rounded to the millisecond.
struct DayAndMs {
    std::int64_t day = 0;
    std::int64_t ms = 0;
};

// The fraction is taken as an absolute value because below day 0 it still counts forward. For
// example, -1.25 gives day -1 and 21,600,000 ms, which is 06:00.
DayAndMs Split(TDateTime value) {
    const double whole = std::trunc(value);
    DayAndMs result{std::int64_t(whole), std::llround(std::fabs(value - whole) * kMsPerDay)};
    if (result.ms >= kMsPerDay) {  // rounding reached midnight: the next calendar day
        // For example, 0.99999999999 rounds to 86,400,000 ms, so it becomes day 1 at 0 ms.
        result.ms -= kMsPerDay;
        result.day += 1;
    }
    return result;
}

// A function-local static built on first use. It stays empty until a clock is set, and while empty
// Now reads the system clock.
LocalClock& ClockSlot() {
    static LocalClock clock;
    return clock;
}

}  // namespace

bool TryEncodeDate(int year, int month, int day, TDateTime& out) {
    if (!civil::isValidDate(year, month, day)) {
        return false;
    }
    out = TDateTime(civil::dayNumber(year, month, day));
    return true;
}

// For example, 12:00:00.000 gives 43,200,000 / 86,400,000 = 0.5. A second of 60 is refused along
// with the other out-of-range parts.
bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& out) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        millisecond < 0 || millisecond > 999) {
        return false;
    }
    out = TDateTime(((hour * 60 + minute) * 60 + second) * 1000 + millisecond) / kMsPerDay;
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime out = 0;
    if (!TryEncodeDate(year, month, day, out)) {
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    }
    return out;
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
    TDateTime out = 0;
    if (!TryEncodeTime(hour, minute, second, millisecond, out)) {
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    }
    return out;
}

// Only the whole part of date and the absolute fraction of time are used. For a negative day the
// fraction is subtracted so that it still adds time forward: day -1 with 0.25 gives -1.25.
TDateTime CombineDateTime(TDateTime date, TDateTime time) {
    const double day = std::trunc(date);
    const double fraction = std::fabs(time - std::trunc(time));
    return day >= 0 ? day + fraction : day - fraction;
}

DateParts DecodeDate(TDateTime value) {
    const civil::DateTime date = civil::dateOfDay(Split(value).day);
    return {date.year, date.month, date.day};
}

TimeParts DecodeTime(TDateTime value) {
    std::int64_t ms = Split(value).ms;
    TimeParts parts;
    parts.millisecond = int(ms % 1000);
    ms /= 1000;
    parts.second = int(ms % 60);
    ms /= 60;
    parts.minute = int(ms % 60);
    parts.hour = int(ms / 60);
    return parts;
}

// An invalid QDate yields 0, the epoch day, rather than an error.
TDateTime DateFromQDate(const QDate& value) {
    if (!value.isValid()) {
        return 0;
    }
    return TDateTime(civil::dayNumber(value.year(), value.month(), value.day()));
}

TDateTime DateTimeFromQDateTime(const QDateTime& value) {
    // The value is converted to local time first, so both the day and the milliseconds since
    // midnight are those of the local clock.
    const QDateTime local = value.toLocalTime();
    const TDateTime time = TDateTime(local.time().msecsSinceStartOfDay()) / kMsPerDay;
    return CombineDateTime(DateFromQDate(local.date()), time);
}

QDate ToQDate(TDateTime value) {
    const DateParts date = DecodeDate(value);
    return QDate(date.year, date.month, date.day);
}

QDateTime ToQDateTime(TDateTime value) {
    // The date and the time come from the same rounding. So 23:59:59.9996 becomes 00:00 of the
    // next day, not a time on the old day.
    return QDateTime(ToQDate(value), QTime::fromMSecsSinceStartOfDay(int(Split(value).ms)));
}

TDateTime Now() {
    const LocalClock& clock = ClockSlot();
    return clock ? clock() : DateTimeFromQDateTime(QDateTime::currentDateTime());
}

void SetLocalClock(LocalClock clock) {
    ClockSlot() = std::move(clock);
}

// Copies the current clock before installing the new one, and the destructor puts the copy back.
// Nested scopes therefore restore their clocks in reverse order.
ScopedLocalClock::ScopedLocalClock(LocalClock clock) : saved_(ClockSlot()) {
    SetLocalClock(std::move(clock));
}

ScopedLocalClock::~ScopedLocalClock() {
    SetLocalClock(std::move(saved_));
}

}  // namespace kavro::platform
