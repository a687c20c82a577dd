/*
 * Writes platform date-times as text by pattern letters, and reads dates and times back in the
 * field order the settings' short date format gives. FormatDateTime scans the pattern once. It
 * copies quoted text and other characters, writes am/pm markers, and hands each run of d, m, y, h,
 * n, s or z letters to a PatternWriter, which decoded the value once. For parsing, OrderOf takes
 * the field order and separator from ShortDateFormat. ParseDate and ParseTime read bounded digit
 * groups with ReadNumber and leave the range checks to TryEncodeDate and TryEncodeTime.
 */
#include "platform/core/date_time_text.h"

#include <QLocale>

#include "platform/core/convert_error.h"

namespace kavro::platform {

namespace {

// Pads to at least two digits but never shortens, so 5 gives "05" and 123 stays "123".
QString TwoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Near the end of the text, mid returns fewer characters, so the comparison fails instead of
// reading past the end. Letter case is ignored, so "AM/PM" also matches.
bool StartsWithAt(const QString& text, qsizetype at, QLatin1StringView what) {
    return text.mid(at, what.size()).compare(what, Qt::CaseInsensitive) == 0;
}

// The text of one run of a pattern letter (d, m, y, h, n, s, z), `count` letters long.
class PatternWriter {
  public:
    // Decodes once, so every run of the pattern reads the same millisecond-rounded parts.
    PatternWriter(TDateTime value, bool twelveHour)
        : date_(DecodeDate(value)), time_(DecodeTime(value)), twelveHour_(twelveHour) {}

    // count is 1 to 4. An "m" run of one or two letters that directly follows an hour run writes
    // minutes, so "hh:mm" gives "14:05". Otherwise "m" writes the month.
    QString Write(QChar letter, int count, bool afterHour) const {
        const QLocale locale = QLocale::system();
        switch (letter.toLatin1()) {
            case 'd':
                if (count <= 2) {
                    return Number(date_.day, count);
                }
                // Three letters give the short day name and four the long one. Names come from the
                // system locale, not from the settings. dayOfWeek counts Monday as 1, which is
                // what dayName expects.
                return locale.dayName(QDate(date_.year, date_.month, date_.day).dayOfWeek(),
                                      count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            case 'm':
                if (afterHour && count <= 2) {
                    return Number(time_.minute, count);
                }
                if (count <= 2) {
                    return Number(date_.month, count);
                }
                return locale.monthName(date_.month,
                                        count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            case 'y':
                // One or two letters write the last two digits; three or four write the year
                // padded to four. For example, year 1905 gives "05" or "1905".
                return count <= 2 ? TwoDigits(date_.year % 100)
                                  : QStringLiteral("%1").arg(date_.year, 4, 10, QLatin1Char('0'));
            case 'h': {
                int hour = time_.hour;
                if (twelveHour_) {
                    // On the twelve-hour clock, 0 and 12 both give 12, and 13 gives 1.
                    hour = hour % 12 == 0 ? 12 : hour % 12;
                }
                return Number(hour, count);
            }
            case 'n':
                return Number(time_.minute, count);
            case 's':
                return Number(time_.second, count);
            case 'z':
                // A single "z" is unpadded; longer runs pad to three digits. For example, 7 ms
                // gives "7" or "007".
                return count == 1
                           ? QString::number(time_.millisecond)
                           : QStringLiteral("%1").arg(time_.millisecond, 3, 10, QLatin1Char('0'));
        }
        // Any other letter writes empty text.
        return {};
    }

    // True for hours 12 through 23, which select the "pm" and "p" markers.
    bool Afternoon() const { return time_.hour >= 12; }

  private:
    static QString Number(int n, int count) {
        // One letter writes the number unpadded; two or more pad it to two digits.
        return count == 1 ? QString::number(n) : TwoDigits(n);
    }

    DateParts date_;
    TimeParts time_;
    bool twelveHour_;
};

// Reads unsigned decimal digits at `at`; false when there are none or more than `maxDigits`.
bool ReadNumber(const QString& text, qsizetype& at, int maxDigits, int& value, int& digits) {
    value = 0;
    digits = 0;
    // Only ASCII digits count, and reading stops at the first non-digit. at stays past the digits
    // read even when false is returned. For example, "123" with a maximum of 2 fails on the third
    // digit.
    while (at < text.size() && text[at].isDigit() && text[at].unicode() < 128) {
        if (++digits > maxDigits) {
            return false;
        }
        value = value * 10 + (text[at].unicode() - '0');
        ++at;
    }
    return digits > 0;
}

// Day, month and year in the order the short date format names them.
struct DateOrder {
    // These defaults (day, month, year, with "/") stand whenever the format does not name all
    // three fields.
    char first = 'd', second = 'm', third = 'y';
    QChar separator = QLatin1Char('/');
};

// Records the first appearance of d, m and y in any case. Either quote character toggles one
// shared flag, and quoted text is skipped. The separator is the first character outside quotes
// that is neither a letter, a digit nor a space. For example, "yyyy-MM-dd" gives year, month, day
// with "-", and "dd.MM.yyyy" gives day, month, year with ".".
DateOrder OrderOf(const QString& pattern) {
    QString letters;
    QChar separator;
    bool quoted = false;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quoted = !quoted;
            continue;
        }
        const QChar lower = c.toLower();
        if (quoted) {
            continue;
        }
        if ((lower == QLatin1Char('d') || lower == QLatin1Char('m') || lower == QLatin1Char('y')) &&
            !letters.contains(lower)) {
            letters += lower;
        } else if (separator.isNull() && !c.isLetterOrNumber() && !c.isSpace()) {
            separator = c;
        }
    }
    DateOrder order;
    // With fewer than three distinct letters the default order is kept, though a separator that
    // was found still applies.
    if (letters.size() == 3) {
        order.first = letters[0].toLatin1();
        order.second = letters[1].toLatin1();
        order.third = letters[2].toLatin1();
    }
    if (!separator.isNull()) {
        order.separator = separator;
    }
    return order;
}

// Places a two-digit year in the hundred years starting fifty years before this year. With a pivot
// of 1974, 25 first gives 1925, which is below the pivot, so it becomes 2025; 80 stays 1980.
int WindowedYear(int twoDigitYear) {
    const int pivot = QDate::currentDate().year() - 50;
    int year = pivot / 100 * 100 + twoDigitYear;
    if (year < pivot) {
        year += 100;
    }
    return year;
}

// The fields must appear in the format's order, joined by its separator, with nothing left over.
// Day and month take at most two digits and the year at most four. For example, with "dd/mm/yyyy",
// "3/4/25" reads day 3, month 4 and a windowed year.
bool ParseDate(const QString& text, const FormatSettings& settings, TDateTime& out) {
    const DateOrder order = OrderOf(settings.ShortDateFormat);
    int day = 0, month = 0, year = 0, yearDigits = 0;
    qsizetype at = 0;
    for (const char part : {order.first, order.second, order.third}) {
        // The separator is required before the second and third fields only.
        if (part != order.first) {
            if (at >= text.size() || text[at] != order.separator) {
                return false;
            }
            ++at;
        }
        int value = 0, digits = 0;
        if (!ReadNumber(text, at, part == 'y' ? 4 : 2, value, digits)) {
            return false;
        }
        (part == 'd' ? day : part == 'm' ? month : year) = value;
        if (part == 'y') {
            yearDigits = digits;
        }
    }
    if (at != text.size()) {
        return false;
    }
    // A year written with one or two digits is windowed; three or four digits are taken as
    // written.
    if (yearDigits <= 2) {
        year = WindowedYear(year);
    }
    // TryEncodeDate refuses days that do not exist, such as 31 February.
    return TryEncodeDate(year, month, day, out);
}

// Hour and minute are required and joined by a colon. Seconds are optional, and so is a fraction
// after a period or the decimal separator. Spaces and then an AM/PM marker may end the text.
bool ParseTime(const QString& text, const FormatSettings& settings, TDateTime& out) {
    qsizetype at = 0;
    int hour = 0, minute = 0, second = 0, ms = 0, digits = 0;
    if (!ReadNumber(text, at, 2, hour, digits) || at >= text.size() ||
        text[at] != QLatin1Char(':')) {
        return false;
    }
    ++at;
    if (!ReadNumber(text, at, 2, minute, digits)) {
        return false;
    }
    if (at < text.size() && text[at] == QLatin1Char(':')) {
        ++at;
        if (!ReadNumber(text, at, 2, second, digits)) {
            return false;
        }
        if (at < text.size() &&
            (text[at] == QLatin1Char('.') || text[at] == settings.DecimalSeparator)) {
            ++at;
            if (!ReadNumber(text, at, 3, ms, digits)) {
                return false;
            }
            // The fraction is scaled to milliseconds, so ".5" gives 500 and ".05" gives 50.
            for (; digits < 3; ++digits) {
                ms *= 10;
            }
        }
    }
    while (at < text.size() && text[at].isSpace()) {
        ++at;
    }
    const QString marker = text.mid(at).toUpper();
    if (!marker.isEmpty()) {
        const bool am = marker == QLatin1String("AM") || marker == QLatin1String("A");
        const bool pm = marker == QLatin1String("PM") || marker == QLatin1String("P");
        // With a marker the hour must be 1 through 12, and any other trailing text fails.
        if ((!am && !pm) || hour < 1 || hour > 12) {
            return false;
        }
        // For example, 12 AM gives 0, 12 PM gives 12, and 3 PM gives 15.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    // Without a marker, hours 0 through 23 pass. TryEncodeTime refuses anything out of range, such
    // as hour 24 or minute 60.
    return TryEncodeTime(hour, minute, second, ms, out);
}

}  // namespace

QString FormatDateTime(const QString& pattern, TDateTime value, const FormatSettings& settings) {
    // The twelve-hour clock applies to the whole pattern if either marker appears anywhere in it,
    // even after the hour.
    const bool twelveHour = pattern.contains(QLatin1String("am/pm"), Qt::CaseInsensitive) ||
                            pattern.contains(QLatin1String("a/p"), Qt::CaseInsensitive);
    const PatternWriter writer(value, twelveHour);
    QString out;
    bool afterHour = false;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Quoted text is copied without its quotes and without interpretation. An unmatched
            // quote runs to the end of the pattern.
            const qsizetype close = pattern.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            out += pattern.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (StartsWithAt(pattern, i, QLatin1StringView("am/pm"))) {
            const QString marker = writer.Afternoon() ? QStringLiteral("pm") : QStringLiteral("am");
            // The marker's case follows the marker's first letter in the pattern: "AM/PM" and
            // "Am/pm" give "PM", while "am/pm" gives "pm".
            out += c.isUpper() ? marker.toUpper() : marker;
            i += 5;
            continue;
        }
        if (StartsWithAt(pattern, i, QLatin1StringView("a/p"))) {
            const QString marker = writer.Afternoon() ? QStringLiteral("p") : QStringLiteral("a");
            out += c.isUpper() ? marker.toUpper() : marker;
            i += 3;
            continue;
        }
        const QChar letter = c.toLower();
        if (QStringLiteral("dmyhnsz").contains(letter)) {
            int count = 1;
            while (i + count < pattern.size() && pattern[i + count].toLower() == letter) {
                ++count;
            }
            // Runs gather letters regardless of case and are capped at four. So "ddddd" consumes
            // all five letters but writes the long day name once.
            out += writer.Write(letter, std::min(count, 4), afterHour);
            // Only a letter run changes afterHour, and each run resets it. Separators such as ":"
            // leave it as it is, which is how "h:mm" writes minutes while a leading "mm" writes
            // the month.
            afterHour = letter == QLatin1Char('h');
            i += count;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

QString DateToStr(TDateTime value, const FormatSettings& settings) {
    // Dates are written with the short date format and times with the long time format.
    return FormatDateTime(settings.ShortDateFormat, value, settings);
}

QString TimeToStr(TDateTime value, const FormatSettings& settings) {
    return FormatDateTime(settings.LongTimeFormat, value, settings);
}

QString DateTimeToStr(TDateTime value, const FormatSettings& settings) {
    const TimeParts time = DecodeTime(value);
    // The time is left off only when it rounds to exactly midnight.
    const bool midnight =
        time.hour == 0 && time.minute == 0 && time.second == 0 && time.millisecond == 0;
    return midnight ? DateToStr(value, settings)
                    : DateToStr(value, settings) + QLatin1Char(' ') + TimeToStr(value, settings);
}

bool TryStrToDate(const QString& text, TDateTime& value, const FormatSettings& settings) {
    // Surrounding whitespace is trimmed; inner text must match the date format exactly.
    return ParseDate(text.trimmed(), settings, value);
}

// Tries the whole text as a date first. Next it splits at the first space into a date and a time,
// as in "3/4/2025 14:30". Last it tries a time alone, which yields only the fraction on day 0.
bool TryStrToDateTime(const QString& text, TDateTime& value, const FormatSettings& settings) {
    const QString trimmed = text.trimmed();
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    TDateTime date = 0, time = 0;
    if (ParseDate(trimmed, settings, date)) {
        value = date;
        return true;
    }
    // blank must be above 0, so text that begins with a space never splits; trimming has already
    // removed leading spaces.
    if (blank > 0 && ParseDate(trimmed.left(blank), settings, date) &&
        ParseTime(trimmed.mid(blank + 1).trimmed(), settings, time)) {
        value = CombineDateTime(date, time);
        return true;
    }
    if (ParseTime(trimmed, settings, time)) {
        value = time;
        return true;
    }
    return false;
}

TDateTime StrToDate(const QString& text, const FormatSettings& settings) {
    TDateTime value = 0;
    if (!TryStrToDate(text, value, settings)) {
        // The message quotes the text as given, before trimming.
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
    }
    return value;
}

TDateTime StrToDateTime(const QString& text, const FormatSettings& settings) {
    TDateTime value = 0;
    if (!TryStrToDateTime(text, value, settings)) {
        throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(text));
    }
    return value;
}

}  // namespace kavro::platform
