/*
 * Parses and writes xsd:dateTime text while keeping its parts as read. The fraction stays a digit
 * string and the zone an optional minute offset, so text read and written back keeps its precision
 * and zone. Conversion to and from TDateTime goes through the date and time encoding helpers and
 * carries milliseconds only. A file-wide counter tracks live objects through the constructors and
 * the destructor.
 */
#include "platform/soap/xs_datetime.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>

#include "platform/soap/soap_error.h"

namespace kavro::platform::soap {

namespace {

// Raised by the default and copy constructors and lowered by the destructor; the defaulted
// assignment leaves it unchanged, as no object is made or freed.
int liveDateTimes = 0;

const QRegularExpression& Pattern() {
    // Accepts a four-digit year with an optional minus, a fraction of one to seven digits, and a
    // zone that is either Z or a signed hh:mm; the anchors require the whole trimmed text to
    // match.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(-?\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})(?:\.(\d{1,7}))?(Z|[+-]\d{2}:\d{2})?$)"));
    return pattern;
}

QString TwoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

TXSDateTime::TXSDateTime() {
    ++liveDateTimes;
}

TXSDateTime::TXSDateTime(const TXSDateTime& other)
    : year_(other.year_),
      month_(other.month_),
      day_(other.day_),
      hour_(other.hour_),
      minute_(other.minute_),
      second_(other.second_),
      fraction_(other.fraction_),
      offset_(other.offset_) {
    ++liveDateTimes;
}

TXSDateTime::~TXSDateTime() {
    --liveDateTimes;
}

int TXSDateTime::LiveCount() {
    return liveDateTimes;
}

TXSDateTime TXSDateTime::FromXSText(const QString& text) {
    const QString trimmed = text.trimmed();
    const QRegularExpressionMatch m = Pattern().match(trimmed);
    auto fail = [&trimmed](const char* why) {
        throw ESOAPDomConvertError(QStringLiteral("'%1' is not a date and time: %2")
                                       .arg(trimmed.left(60), QLatin1String(why)));
    };
    if (!m.hasMatch()) {
        fail("expected YYYY-MM-DDThh:mm:ss[.fff][zone]");
    }
    TXSDateTime value;
    value.year_ = m.captured(1).toInt();
    value.month_ = m.captured(2).toInt();
    value.day_ = m.captured(3).toInt();
    value.hour_ = m.captured(4).toInt();
    value.minute_ = m.captured(5).toInt();
    value.second_ = m.captured(6).toInt();
    value.fraction_ = m.captured(7);
    // Checks the calendar, so a day such as 2023-02-30 is refused even though it matches the
    // pattern.
    if (!QDate::isValid(value.year_, value.month_, value.day_)) {
        fail("no such date");
    }
    if (value.hour_ > 23 || value.minute_ > 59 || value.second_ > 59) {
        fail("no such time of day");
    }
    const QString zone = m.captured(8);
    if (zone == QLatin1String("Z")) {
        value.offset_ = 0;
    } else if (!zone.isEmpty()) {
        // The zone is "+hh:mm" or "-hh:mm", so the hours sit at positions 1 and 2 and the minutes
        // at 4 and 5; "-03:00" gives -(3*60+0) = -180.
        const int hours = zone.mid(1, 2).toInt();
        const int minutes = zone.mid(4, 2).toInt();
        if (hours > 14 || minutes > 59) {
            fail("no such time zone");
        }
        value.offset_ = (zone[0] == u'-' ? -1 : 1) * (hours * 60 + minutes);
    }
    return value;
}

QString TXSDateTime::XSText() const {
    QString out =
        QStringLiteral("%1-%2-%3T%4:%5:%6")
            .arg(QStringLiteral("%1").arg(year_, 4, 10, QLatin1Char('0')), TwoDigits(month_),
                 TwoDigits(day_), TwoDigits(hour_), TwoDigits(minute_), TwoDigits(second_));
    if (!fraction_.isEmpty()) {
        out += u'.' + fraction_;
    }
    // A zero offset is written as Z whether it was read as Z or as +00:00; -180 is written as
    // "-03:00".
    if (offset_) {
        if (*offset_ == 0) {
            out += u'Z';
        } else {
            const int magnitude = std::abs(*offset_);
            out += (*offset_ < 0 ? u'-' : u'+') + TwoDigits(magnitude / 60) + u':' +
                   TwoDigits(magnitude % 60);
        }
    }
    return out;
}

TDateTime TXSDateTime::AsDateTime() const {
    // The fraction is padded and cut to three digits: "25" gives 250 ms, "5" gives 500 ms and
    // "2505678" gives 250 ms, dropping the finer digits.
    const int millisecond =
        fraction_.isEmpty() ? 0 : (fraction_ + QStringLiteral("00")).left(3).toInt();
    return CombineDateTime(EncodeDate(year_, month_, day_),
                           EncodeTime(hour_, minute_, second_, millisecond));
}

void TXSDateTime::SetAsDateTime(TDateTime value) {
    const DateParts date = DecodeDate(value);
    const TimeParts time = DecodeTime(value);
    year_ = date.year;
    month_ = date.month;
    day_ = date.day;
    hour_ = time.hour;
    minute_ = time.minute;
    second_ = time.second;
    // A millisecond of 7 is written as "007"; a whole second leaves the fraction empty, so no
    // point is written.
    fraction_ = time.millisecond
                    ? QStringLiteral("%1").arg(time.millisecond, 3, 10, QLatin1Char('0'))
                    : QString();
}

void TXSDateTime::SetUtcOffsetMinutes(std::optional<int> minutes) {
    offset_ = minutes;
}

}  // namespace kavro::platform::soap
