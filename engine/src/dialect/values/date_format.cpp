#include "date_format.h"

#include <array>
#include <cstdio>
#include <utility>
#include <vector>

#include "kavro/engine.h"
#include "ora_codes.h"
#include "text_case.h"

namespace kavro::engine::dialect {

Error yearOutOfRange() {
    return ora::error(ora::Code::YearOutOfRange);
}

namespace {

enum class Field {
    Punctuation,  // - / , . ; : and blanks
    Quoted,       // "text"
    FillMode,     // FM
    Exact,        // FX
    Year4,
    Year3,
    Year2,
    Year1,
    RoundYear2,  // RR
    RoundYear4,  // RRRR
    Month,
    MonthName,
    MonthAbbr,
    Day,
    DayOfYear,
    DayOfWeek,
    DayName,
    DayAbbr,
    Hour12,
    Hour24,
    Minute,
    Second,
    SecondsOfDay,
    Meridian,      // AM / PM
    MeridianDots,  // A.M. / P.M.
    Quarter,
    WeekOfYear,   // WW: week 1 is 1 to 7 January
    WeekOfMonth,  // W: week 1 is the 1st to the 7th
    IsoWeek,      // IW: ISO 8601 week, starting on Monday
    IsoYear4,     // IYYY: the year of the ISO week
    Julian,       // J: days since 1 January 4712 BC
};

struct Element {
    Field field;
    std::string text;  // the spelling in the format (its case styles names), or literal text
};

struct Spelling {
    std::string_view upper;
    Field field;
};

// Longest spellings first, so MONTH wins over MON and MM, HH24 over HH, and so on.
constexpr Spelling kSpellings[] = {
    {"SSSSS", Field::SecondsOfDay},
    {"MONTH", Field::MonthName},
    {"IYYY", Field::IsoYear4},  // the year of the ISO week
    {"YYYY", Field::Year4},
    {"RRRR", Field::RoundYear4},
    {"HH24", Field::Hour24},
    {"HH12", Field::Hour12},
    {"A.M.", Field::MeridianDots},
    {"P.M.", Field::MeridianDots},
    {"DDD", Field::DayOfYear},
    {"YYY", Field::Year3},
    {"MON", Field::MonthAbbr},
    {"DAY", Field::DayName},
    {"DD", Field::Day},
    {"DY", Field::DayAbbr},
    {"MM", Field::Month},
    {"WW", Field::WeekOfYear},
    {"IW", Field::IsoWeek},
    {"MI", Field::Minute},
    {"SS", Field::Second},
    {"HH", Field::Hour12},
    {"YY", Field::Year2},
    {"RR", Field::RoundYear2},
    {"AM", Field::Meridian},
    {"PM", Field::Meridian},
    {"FM", Field::FillMode},
    {"FX", Field::Exact},
    {"Q", Field::Quarter},
    {"D", Field::DayOfWeek},
    {"Y", Field::Year1},
    {"W", Field::WeekOfMonth},
    {"J", Field::Julian},
};

// The Julian day of the platform's day 0 (30 December 1899).
constexpr std::int64_t kJulianOfDayZero = 2415019;

// The ISO 8601 year and week of a date: the week (Monday to Sunday) belongs to the year of its
// Thursday.
std::pair<int, int> isoYearAndWeek(const CivilTime& t) {
    const std::int64_t day = civil::dayNumber(t.year, t.month, t.day);
    const int isoWeekday = (civil::dayOfWeek(t.year, t.month, t.day) + 6) % 7;  // Monday = 0
    const CivilTime thursday = civil::dateOfDay(day - isoWeekday + 3);
    const int week = (civil::dayOfYear(thursday.year, thursday.month, thursday.day) - 1) / 7 + 1;
    return {thursday.year, week};
}

Error unknownElement() {
    return ora::error(ora::Code::DateFormatNotRecognized);
}

bool isPunctuation(char c) {
    return c == '-' || c == '/' || c == ',' || c == '.' || c == ';' || c == ':' || c == ' ';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isAlnum(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

bool startsWithNoCase(std::string_view text, std::string_view upperPrefix) {
    if (text.size() < upperPrefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < upperPrefix.size(); ++i) {
        if (upperAscii(text[i]) != upperPrefix[i]) {
            return false;
        }
    }
    return true;
}

std::vector<Element> parseFormat(std::string_view format) {
    std::vector<Element> elements;
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (isPunctuation(c)) {
            elements.push_back({Field::Punctuation, std::string(1, c)});
            ++i;
            continue;
        }
        if (c == '"') {
            const std::size_t close = format.find('"', i + 1);
            if (close == std::string_view::npos) {
                throw unknownElement();
            }
            elements.push_back({Field::Quoted, std::string(format.substr(i + 1, close - i - 1))});
            i = close + 1;
            continue;
        }
        bool matched = false;
        for (const Spelling& s : kSpellings) {
            if (startsWithNoCase(format.substr(i), s.upper)) {
                elements.push_back({s.field, std::string(format.substr(i, s.upper.size()))});
                i += s.upper.size();
                matched = true;
                break;
            }
        }
        if (!matched) {
            throw unknownElement();
        }
    }
    return elements;
}

// Names follow the case of the element's spelling: MON -> JAN, Mon -> Jan, mon -> jan.
std::string styled(std::string_view upperName, const std::string& spelling) {
    const auto isLower = [](char c) { return c >= 'a' && c <= 'z'; };
    if (!spelling.empty() && isLower(spelling[0])) {
        return lowerText(upperName);
    }
    if (spelling.size() > 1 && isLower(spelling[1])) {
        return std::string(1, upperName[0]) + lowerText(upperName.substr(1));
    }
    return std::string(upperName);
}

std::string padded(int value, int width, bool fillMode) {
    std::string s = std::to_string(value);
    if (!fillMode && static_cast<int>(s.size()) < width) {
        s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
    }
    return s;
}

std::string padName(std::string_view name, std::size_t width, bool fillMode) {
    std::string out(name);
    const std::size_t length = characterCount(name);
    if (!fillMode && length < width) {
        out.append(width - length, ' ');
    }
    return out;
}

// Reads the text of TO_DATE element by element.
class DateReader {
  public:
    DateReader(std::string_view text, const CivilTime& now) : s_(text), now_(now) {}

    void skipBlanks() {
        while (pos_ < s_.size() && s_[pos_] == ' ') {
            ++pos_;
        }
    }

    // Separators in the format match any run of separators in the text, or none.
    void separators() {
        while (pos_ < s_.size() && !isAlnum(s_[pos_])) {
            ++pos_;
        }
    }

    void quoted(const std::string& literal) {
        if (!startsWithNoCase(s_.substr(pos_), upperText(literal))) {
            throw ora::error(ora::Code::LiteralDoesNotMatchFormat);
        }
        pos_ += literal.size();
    }

    int number(int maxDigits, int* digitsRead = nullptr) {
        skipBlanks();
        int value = 0;
        int n = 0;
        while (n < maxDigits && pos_ < s_.size() && isDigit(s_[pos_])) {
            value = value * 10 + (s_[pos_++] - '0');
            ++n;
        }
        if (n == 0) {
            if (pos_ >= s_.size()) {
                throw ora::error(ora::Code::DateInputTooShort);
            }
            throw ora::error(ora::Code::NonNumericCharacter);
        }
        if (digitsRead) {
            *digitsRead = n;
        }
        return value;
    }

    // Index of the name (full or abbreviated to 3 characters) at the reading position, or -1.
    template <std::size_t N>
    int name(const std::array<std::string_view, N>& names) {
        skipBlanks();
        // Upper-casing keeps the byte length of these letters (ç/Ç, é/É, ...).
        const std::string rest = upperText(s_.substr(pos_));
        for (std::size_t i = 0; i < N; ++i) {
            if (std::string_view(rest).starts_with(names[i])) {
                pos_ += names[i].size();
                return static_cast<int>(i);
            }
        }
        for (std::size_t i = 0; i < N; ++i) {
            const std::string_view abbreviation = firstCharacters(names[i], 3);
            if (std::string_view(rest).starts_with(abbreviation)) {
                pos_ += abbreviation.size();
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // True for PM, false for AM.
    bool meridian() {
        skipBlanks();
        const std::string_view rest = s_.substr(pos_);
        for (std::string_view m : {"A.M.", "P.M.", "AM", "PM"}) {
            if (startsWithNoCase(rest, m)) {
                pos_ += m.size();
                return m[0] == 'P';
            }
        }
        throw ora::error(ora::Code::AmPmRequired);
    }

    bool atLetter() {
        skipBlanks();
        return pos_ < s_.size() && !isDigit(s_[pos_]) && isAlnum(s_[pos_]);
    }

    bool atEnd() {
        skipBlanks();
        return pos_ >= s_.size();
    }

    // Two-digit years: within 50 years of now, as Oracle's RR does.
    int roundYear(int twoDigits) const {
        const int century = now_.year / 100 * 100;
        const int current = now_.year % 100;
        if (current < 50) {
            return twoDigits < 50 ? century + twoDigits : century - 100 + twoDigits;
        }
        return twoDigits < 50 ? century + 100 + twoDigits : century + twoDigits;
    }

  private:
    std::string_view s_;
    std::size_t pos_ = 0;
    const CivilTime& now_;
};

}  // namespace

std::string formatDate(const CivilTime& t, std::string_view format, DateLanguage language) {
    const DateNames& names = dateNames(language);
    std::string out;
    bool fill = false;
    for (const Element& e : parseFormat(format)) {
        switch (e.field) {
            case Field::Punctuation:
            case Field::Quoted:
                out += e.text;
                break;
            case Field::FillMode:
                fill = !fill;
                break;
            case Field::Exact:
                break;
            case Field::Year4:
            case Field::RoundYear4:
                out += padded(t.year, 4, fill);
                break;
            case Field::Year3:
                out += padded(t.year % 1000, 3, fill);
                break;
            case Field::Year2:
            case Field::RoundYear2:
                out += padded(t.year % 100, 2, fill);
                break;
            case Field::Year1:
                out += std::to_string(t.year % 10);
                break;
            case Field::Month:
                out += padded(t.month, 2, fill);
                break;
            case Field::MonthName:
                out += styled(padName(names.months[t.month - 1], names.monthWidth, fill), e.text);
                break;
            case Field::MonthAbbr:
                out += styled(firstCharacters(names.months[t.month - 1], 3), e.text);
                break;
            case Field::Day:
                out += padded(t.day, 2, fill);
                break;
            case Field::DayOfYear:
                out += padded(civil::dayOfYear(t.year, t.month, t.day), 3, fill);
                break;
            case Field::DayOfWeek:
                out += std::to_string(civil::dayOfWeek(t.year, t.month, t.day) + 1);
                break;
            case Field::DayName:
                out += styled(padName(names.days[civil::dayOfWeek(t.year, t.month, t.day)],
                                      names.dayWidth, fill),
                              e.text);
                break;
            case Field::DayAbbr:
                out +=
                    styled(firstCharacters(names.days[civil::dayOfWeek(t.year, t.month, t.day)], 3),
                           e.text);
                break;
            case Field::Hour12:
                out += padded(t.hour % 12 == 0 ? 12 : t.hour % 12, 2, fill);
                break;
            case Field::Hour24:
                out += padded(t.hour, 2, fill);
                break;
            case Field::Minute:
                out += padded(t.minute, 2, fill);
                break;
            case Field::Second:
                out += padded(t.second, 2, fill);
                break;
            case Field::SecondsOfDay:
                out += padded(t.hour * 3600 + t.minute * 60 + t.second, 5, fill);
                break;
            case Field::Meridian:
                out += styled(t.hour < 12 ? "AM" : "PM", e.text);
                break;
            case Field::MeridianDots:
                out += styled(t.hour < 12 ? "A.M." : "P.M.", e.text);
                break;
            case Field::Quarter:
                out += std::to_string((t.month - 1) / 3 + 1);
                break;
            case Field::WeekOfYear:
                out += padded((civil::dayOfYear(t.year, t.month, t.day) - 1) / 7 + 1, 2, fill);
                break;
            case Field::WeekOfMonth:
                out += std::to_string((t.day - 1) / 7 + 1);
                break;
            case Field::IsoWeek:
                out += padded(isoYearAndWeek(t).second, 2, fill);
                break;
            case Field::IsoYear4:
                out += padded(isoYearAndWeek(t).first, 4, fill);
                break;
            case Field::Julian:
                out += padded(
                    static_cast<int>(civil::dayNumber(t.year, t.month, t.day) + kJulianOfDayZero),
                    7, fill);
                break;
        }
    }
    return out;
}

CivilTime parseDate(std::string_view text, std::string_view format, const CivilTime& now,
                    DateLanguage language) {
    const DateNames& names = dateNames(language);
    DateReader in(text, now);
    std::optional<int> year, month, day, hour, minute, second, yearDay, daySeconds, julian;
    bool twelveHour = false;
    bool pm = false;
    in.skipBlanks();
    for (const Element& e : parseFormat(format)) {
        int n = 0;
        switch (e.field) {
            case Field::Punctuation:
                in.separators();
                break;
            case Field::Quoted:
                in.quoted(e.text);
                break;
            case Field::FillMode:
            case Field::Exact:
                break;
            case Field::Year4:
                year = in.number(4);
                break;
            case Field::Year3:
                year = now.year / 1000 * 1000 + in.number(3);
                break;
            // YY and RR also take a four-digit year, as Oracle's conversion rules allow.
            case Field::Year2: {
                const int value = in.number(4, &n);
                year = n > 2 ? value : now.year / 100 * 100 + value;
                break;
            }
            case Field::Year1:
                year = now.year / 10 * 10 + in.number(1);
                break;
            case Field::RoundYear2: {
                const int value = in.number(4, &n);
                year = n > 2 ? value : in.roundYear(value);
                break;
            }
            case Field::RoundYear4: {
                const int value = in.number(4, &n);
                year = n <= 2 ? in.roundYear(value) : value;
                break;
            }
            case Field::Month:
                // MM also takes a month's name or abbreviation.
                if (in.atLetter()) {
                    const int m = in.name(names.months);
                    if (m < 0) {
                        throw ora::error(ora::Code::InvalidMonth);
                    }
                    month = m + 1;
                } else {
                    month = in.number(2);
                }
                break;
            case Field::MonthName:
            case Field::MonthAbbr: {
                const int m = in.name(names.months);
                if (m < 0) {
                    throw ora::error(ora::Code::InvalidMonth);
                }
                month = m + 1;
                break;
            }
            case Field::Day:
                day = in.number(2);
                break;
            case Field::DayOfYear:
                yearDay = in.number(3);
                break;
            case Field::DayOfWeek:
                in.number(1);
                break;
            case Field::DayName:
            case Field::DayAbbr:
                if (in.name(names.days) < 0) {
                    throw ora::error(ora::Code::InvalidDayOfWeek);
                }
                break;
            case Field::Hour12:
                hour = in.number(2);
                twelveHour = true;
                break;
            case Field::Hour24:
                hour = in.number(2);
                break;
            case Field::Minute:
                minute = in.number(2);
                break;
            case Field::Second:
                second = in.number(2);
                break;
            case Field::SecondsOfDay:
                daySeconds = in.number(5);
                break;
            case Field::Meridian:
            case Field::MeridianDots:
                pm = in.meridian();
                break;
            case Field::Quarter:
                in.number(1);
                break;
            case Field::Julian:
                julian = in.number(7);
                break;
            case Field::WeekOfYear:
            case Field::WeekOfMonth:
            case Field::IsoWeek:
            case Field::IsoYear4:
                throw ora::error(ora::Code::NotInDateInput);
        }
    }
    if (!in.atEnd()) {
        throw ora::error(ora::Code::DateFormatEndsEarly);
    }

    CivilTime t;
    if (julian) {
        // J gives the whole date; Oracle takes 1 to 5373484 (1 January 4712 BC to 9999).
        constexpr int kLastJulian = 5373484;
        if (*julian < 1 || *julian > kLastJulian) {
            throw ora::error(ora::Code::JulianDateOutOfRange);
        }
        const CivilTime date = civil::dateOfDay(*julian - kJulianOfDayZero);
        if (date.year < 1) {
            throw yearOutOfRange();
        }
        year = date.year;
        month = date.month;
        day = date.day;
    }
    t.year = year.value_or(now.year);
    if (t.year < 1) {
        throw yearOutOfRange();
    }
    if (yearDay) {
        if (*yearDay < 1 || *yearDay > (civil::isLeapYear(t.year) ? 366 : 365)) {
            throw ora::error(ora::Code::InvalidDayOfYear);
        }
        int left = *yearDay;
        t.month = 1;
        while (left > civil::daysInMonth(t.year, t.month)) {
            left -= civil::daysInMonth(t.year, t.month++);
        }
        t.day = left;
    } else {
        t.month = month.value_or(now.month);
        t.day = day.value_or(1);
    }
    if (t.month < 1 || t.month > 12) {
        throw ora::error(ora::Code::InvalidMonth);
    }
    if (t.day < 1 || t.day > civil::daysInMonth(t.year, t.month)) {
        throw ora::error(ora::Code::InvalidDayOfMonth);
    }
    if (daySeconds) {
        if (*daySeconds > 86399) {
            throw ora::error(ora::Code::InvalidSecondsInDay);
        }
        t.hour = *daySeconds / 3600;
        t.minute = *daySeconds / 60 % 60;
        t.second = *daySeconds % 60;
    }
    if (hour) {
        if (twelveHour) {
            if (*hour < 1 || *hour > 12) {
                throw ora::error(ora::Code::InvalidHour12);
            }
            t.hour = *hour % 12 + (pm ? 12 : 0);
        } else {
            if (*hour > 23) {
                throw ora::error(ora::Code::InvalidHour24);
            }
            t.hour = *hour;
        }
    }
    if (minute) {
        if (*minute > 59) {
            throw ora::error(ora::Code::InvalidMinutes);
        }
        t.minute = *minute;
    }
    if (second) {
        if (*second > 59) {
            throw ora::error(ora::Code::InvalidSeconds);
        }
        t.second = *second;
    }
    return t;
}

}  // namespace kavro::engine::dialect
