#include <gtest/gtest.h>

#include "platform/core/qstring_printer.h"

#include <cmath>

#include "platform/core/convert_error.h"
#include "platform/core/date_time.h"
#include "platform/core/date_time_text.h"
#include "platform/core/settings_helpers.h"

namespace kavro::platform {
namespace {

using test::American;
using test::Brazilian;
using test::Settings;

constexpr double kMs = 1.0 / 86'400'000;

TEST(DateTime, DaysCountFromTheLastDaysOf1899) {
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
    EXPECT_EQ(EncodeDate(2000, 1, 1), 36526.0);
    EXPECT_EQ(EncodeTime(6, 0, 0, 0), 0.25);
    EXPECT_NEAR(EncodeTime(23, 59, 59, 999), 1.0 - kMs, 1e-12);
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
}

TEST(DateTime, BeforeTheEpochTheFractionStillCountsForward) {
    const TDateTime value = CombineDateTime(EncodeDate(1899, 12, 29), EncodeTime(6, 0, 0, 0));
    EXPECT_EQ(value, -1.25);
    const DateParts date = DecodeDate(value);
    EXPECT_EQ(date.year, 1899);
    EXPECT_EQ(date.month, 12);
    EXPECT_EQ(date.day, 29);
    EXPECT_EQ(DecodeTime(value).hour, 6);
    EXPECT_EQ(ToQDateTime(value), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
}

TEST(DateTime, QtConversionsKeepTheMillisecond) {
    const QDateTime moment(QDate(2024, 2, 29), QTime(23, 59, 59, 999));
    const TDateTime value = DateTimeFromQDateTime(moment);
    EXPECT_EQ(std::floor(value), EncodeDate(2024, 2, 29));
    EXPECT_EQ(ToQDateTime(value), moment);
    EXPECT_EQ(ToQDate(value), QDate(2024, 2, 29));
    EXPECT_EQ(DateFromQDate(QDate(1899, 12, 30)), 0.0);
}

TEST(DateTime, AFractionRoundingToMidnightIsTheNextDay) {
    const TDateTime value = EncodeDate(2024, 12, 31) + (1.0 - 0.4 * kMs);
    const DateParts date = DecodeDate(value);
    EXPECT_EQ(date.year, 2025);
    EXPECT_EQ(date.month, 1);
    EXPECT_EQ(date.day, 1);
    EXPECT_EQ(DecodeTime(value).hour, 0);
    EXPECT_EQ(ToQDateTime(value), QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
}

TEST(DateTime, LocalClockCanBeReplacedForAScope) {
    const TDateTime fixed = EncodeDate(2001, 2, 3) + 0.5;
    {
        ScopedLocalClock clock([fixed] { return fixed; });
        EXPECT_EQ(Now(), fixed);
        {
            ScopedLocalClock inner([] { return 7.0; });
            EXPECT_EQ(Now(), 7.0);
        }
        EXPECT_EQ(Now(), fixed);
    }
    const TDateTime system = DateTimeFromQDateTime(QDateTime::currentDateTime());
    EXPECT_LT(std::fabs(Now() - system), 1.0 / 24);
}

TEST(DateTimeText, WritesWithTheShortDateAndLongTimeFormats) {
    const TDateTime day = EncodeDate(2024, 3, 5);
    const TDateTime afternoon = day + EncodeTime(13, 7, 9, 0);
    EXPECT_EQ(DateTimeToStr(day, Brazilian()), QStringLiteral("05/03/2024"));
    EXPECT_EQ(DateTimeToStr(afternoon, Brazilian()), QStringLiteral("05/03/2024 13:07:09"));
    EXPECT_EQ(DateToStr(afternoon, Brazilian()), QStringLiteral("05/03/2024"));
    EXPECT_EQ(DateTimeToStr(afternoon, American()), QStringLiteral("3/5/24 1:07:09 pm"));
    EXPECT_EQ(TimeToStr(day + EncodeTime(0, 5, 0, 0), American()), QStringLiteral("12:05:00 am"));
}

TEST(DateTimeText, PatternLetters) {
    const TDateTime value = EncodeDate(2024, 3, 5) + EncodeTime(21, 5, 7, 42);
    const FormatSettings s = Brazilian();
    struct Case {
        const char* pattern;
        const char* text;
    };
    for (const Case& c :
         {Case{"yyyy-mm-dd hh:nn:ss.zzz", "2024-03-05 21:05:07.042"}, Case{"d/m/yy", "5/3/24"},
          Case{"h:mm", "21:05"}, Case{"hh:nn AM/PM", "09:05 PM"}, Case{"'day' d", "day 5"},
          Case{"\"mm\"=mm", "mm=03"}}) {
        EXPECT_EQ(FormatDateTime(QString::fromLatin1(c.pattern), value, s),
                  QString::fromLatin1(c.text))
            << c.pattern;
    }
}

TEST(DateTimeText, ReadsInTheOrderOfTheShortDateFormat) {
    EXPECT_EQ(StrToDate(QStringLiteral("5/3/2024"), Brazilian()), EncodeDate(2024, 3, 5));
    EXPECT_EQ(StrToDate(QStringLiteral(" 05/03/2024 "), Brazilian()), EncodeDate(2024, 3, 5));
    EXPECT_EQ(StrToDate(QStringLiteral("3/5/2024"), American()), EncodeDate(2024, 3, 5));
    EXPECT_EQ(StrToDate(QStringLiteral("2024-03-05"),
                        Settings(QLatin1Char('.'), QLatin1Char(','), "yyyy-mm-dd")),
              EncodeDate(2024, 3, 5));
    EXPECT_EQ(StrToDateTime(QStringLiteral("05/03/2024 13:07"), Brazilian()),
              EncodeDate(2024, 3, 5) + EncodeTime(13, 7, 0, 0));
    EXPECT_EQ(StrToDateTime(QStringLiteral("05/03/2024 13:07:09.5"), Brazilian()),
              EncodeDate(2024, 3, 5) + EncodeTime(13, 7, 9, 500));
    EXPECT_EQ(StrToDateTime(QStringLiteral("3/5/24 1:05 PM"), American()),
              EncodeDate(2024, 3, 5) + EncodeTime(13, 5, 0, 0));
    EXPECT_EQ(StrToDateTime(QStringLiteral("12:30 am"), American()), EncodeTime(0, 30, 0, 0));
}

TEST(DateTimeText, TwoDigitYearsFallWithinAHundredYearWindow) {
    const int year = QDate::currentDate().year();
    auto read = [](int yy) {
        return DecodeDate(StrToDate(QStringLiteral("01/01/%1").arg(yy, 2, 10, QLatin1Char('0')),
                                    Brazilian()))
            .year;
    };
    EXPECT_EQ(read(year % 100), year);
    EXPECT_EQ(read((year + 49) % 100), year + 49);
    EXPECT_EQ(read((year - 50) % 100), year - 50);
}

TEST(DateTimeText, BadTextIsAClearError) {
    for (const char* bad : {"31/02/2024", "2024-03-05", "05/03", "05/13/2024", "",
                            "05/03/2024 25:00", "5/3/2024x", "13:61"}) {
        SCOPED_TRACE(bad);
        TDateTime out = 9;
        EXPECT_FALSE(TryStrToDateTime(QString::fromLatin1(bad), out, Brazilian()));
        EXPECT_EQ(out, 9);
    }
    try {
        StrToDate(QStringLiteral("31/02/2024"), Brazilian());
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'31/02/2024' is not a valid date"));
    }
}

TEST(DateTimeText, TextRoundTripsThroughTheSameSettings) {
    const TDateTime value = EncodeDate(2020, 12, 31) + EncodeTime(23, 59, 58, 0);
    for (const FormatSettings& s : {Brazilian(), American()}) {
        EXPECT_EQ(StrToDateTime(DateTimeToStr(value, s), s), value);
    }
}

TEST(FormatSettings, SystemDatePatternUsesThePlatformLetters) {
    EXPECT_EQ(DatePatternFromQt(QStringLiteral("M/d/yy")), QStringLiteral("m/d/yy"));
    EXPECT_EQ(DatePatternFromQt(QStringLiteral("dd.MM.yyyy 'M'")),
              QStringLiteral("dd.mm.yyyy 'M'"));
    const FormatSettings system = FormatSettings::FromSystem();
    EXPECT_NE(system.DecimalSeparator, system.ThousandSeparator);
}

TEST(FormatSettings, ScopedSettingsAreRestored) {
    const FormatSettings before = GlobalFormatSettings();
    {
        ScopedFormatSettings scoped(Settings(QLatin1Char('#')));
        EXPECT_EQ(GlobalFormatSettings().DecimalSeparator, QLatin1Char('#'));
    }
    EXPECT_EQ(GlobalFormatSettings().DecimalSeparator, before.DecimalSeparator);
    EXPECT_EQ(GlobalFormatSettings().ShortDateFormat, before.ShortDateFormat);
}

}  // namespace
}  // namespace kavro::platform
