// The platform's date-time: a double counting days since 30 December 1899, the time of day as the
// fraction (0.5 is noon). Before that day the whole part counts back and the fraction still adds
// time forward: -1.25 is 29 December 1899 06:00. Qt's types are used only at the edges.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <functional>

namespace kavro::platform {

using TDateTime = double;

struct DateParts {
    int year = 1899;
    int month = 12;
    int day = 30;
};

struct TimeParts {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// Raise EConvertError for a date or time that does not exist.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
bool TryEncodeDate(int year, int month, int day, TDateTime& out);
bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& out);
// A date (whole days) and a time of day (fraction) combined as the platform counts them.
TDateTime CombineDateTime(TDateTime date, TDateTime time);

// Both read the value rounded to the millisecond.
DateParts DecodeDate(TDateTime value);
TimeParts DecodeTime(TDateTime value);

TDateTime DateTimeFromQDateTime(const QDateTime& value);  // its local date and time
TDateTime DateFromQDate(const QDate& value);
QDateTime ToQDateTime(TDateTime value);  // local time
QDate ToQDate(TDateTime value);

// The local computer's clock. Tests replace it through SetLocalClock (an empty function puts the
// system clock back) or for a scope through ScopedLocalClock.
using LocalClock = std::function<TDateTime()>;
TDateTime Now();
void SetLocalClock(LocalClock clock);

class ScopedLocalClock {
  public:
    explicit ScopedLocalClock(LocalClock clock);
    ~ScopedLocalClock();
    ScopedLocalClock(const ScopedLocalClock&) = delete;
    ScopedLocalClock& operator=(const ScopedLocalClock&) = delete;

  private:
    LocalClock saved_;
};

}  // namespace kavro::platform
