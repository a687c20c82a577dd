// The platform's date-time (days since 30 December 1899) and the stored text of DATE columns.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "engine_fixture.h"
#include "kavro/civil_date.h"
#include "kavro/engine.h"

namespace kavro::engine_tests {
namespace {

using engine::DateTime;

// A point in time as days since the epoch, and the text formatDateTime must give for it.
struct Moment {
    double days;
    const char* text;
};

class DateTimeFormat : public ::testing::TestWithParam<Moment> {};

// formatDateTime must give the text, and parseDateTime must read it back to the same days within
// 1e-9 days, which is under a tenth of a millisecond.
TEST_P(DateTimeFormat, TextAndDaysMatchBothWays) {
    const Moment m = GetParam();
    EXPECT_EQ(engine::formatDateTime(DateTime{m.days}), m.text);
    DateTime parsed;
    ASSERT_TRUE(engine::parseDateTime(m.text, parsed)) << m.text;
    EXPECT_NEAR(parsed.days, m.days, 1e-9) << m.text;
}

// 1900 is not a leap year, so day 60 is 28 February and day 61 is 1 March; 45292.5 is noon, and
// -1.25 has the day part -1 (29 December 1899) with 0.25 day counted forward as 06:00.
INSTANTIATE_TEST_SUITE_P(
    Calendar, DateTimeFormat,
    ::testing::Values(Moment{0, "1899-12-30 00:00:00"}, Moment{1, "1899-12-31 00:00:00"},
                      Moment{2, "1900-01-01 00:00:00"}, Moment{60, "1900-02-28 00:00:00"},
                      Moment{61, "1900-03-01 00:00:00"}, Moment{36526, "2000-01-01 00:00:00"},
                      Moment{45292.5, "2024-01-01 12:00:00"},
                      Moment{45351.75, "2024-02-29 18:00:00"},
                      Moment{45292 + (13 * 3600 + 5 * 60 + 9) / 86400.0, "2024-01-01 13:05:09"},
                      Moment{2958465, "9999-12-31 00:00:00"},
                      // Before the epoch the day counts back while the time still counts forward.
                      Moment{-1.25, "1899-12-29 06:00:00"}),
    [](const auto& info) {
        // Keeps only the digits of the text, since test names may not hold spaces, dashes or
        // colons; "2024-01-01 12:00:00" gives At20240101120000.
        std::string name = "At";
        for (const char* c = info.param.text; *c; ++c) {
            if (*c >= '0' && *c <= '9') {
                name += *c;
            }
        }
        return name;
    });

TEST(DateTimeRounding, SecondsAreRoundedNotCut) {
    const double second = 1.0 / 86400;
    // Formatting rounds to the nearest second: 0.4 s drops away, 0.6 s gives one second, and 59.6
    // s rounds to 60, which carries into the minute.
    EXPECT_EQ(engine::formatDateTime(DateTime{45292 + 0.4 * second}), "2024-01-01 00:00:00");
    EXPECT_EQ(engine::formatDateTime(DateTime{45292 + 0.6 * second}), "2024-01-01 00:00:01");
    EXPECT_EQ(engine::formatDateTime(DateTime{45292 + 59.6 * second}), "2024-01-01 00:01:00");
    // Half a second before midnight belongs to the next day.
    EXPECT_EQ(engine::formatDateTime(DateTime{45293 - 0.4 * second}), "2024-01-02 00:00:00");
}

TEST(DateTimeRounding, OutOfRangeValuesAreErrors) {
    // NaN, infinity and day counts far outside the calendar throw instead of giving text; -700000
    // lies before day -693593, which is 1 January of year 1.
    for (double days : {double{NAN}, double{INFINITY}, 1e12, -700000.0}) {
        EXPECT_THROW(engine::formatDateTime(DateTime{days}), engine::Error) << days;
    }
}

TEST(DateTimeParse, DateWithoutTimeIsMidnight) {
    DateTime parsed;
    ASSERT_TRUE(engine::parseDateTime("2024-01-01", parsed));
    // 45292 is 2024-01-01 with no fraction of a day.
    EXPECT_EQ(parsed.days, 45292);
}

TEST(DateTimeParse, RejectsTextThatIsNoSuchDate) {
    // Refused are dates that do not exist, fields out of range, missing zero padding or seconds,
    // spaces before or after, a trailing dot, other separators, year 0 and other field orders.
    for (const char* text :
         {"", "abc", "2024-02-30 00:00:00", "2023-02-29", "2024-13-01", "2024-00-10",
          "2024-01-01 24:00:00", "2024-01-01 10:60:00", "2024-01-01 10:00:60", "2024-1-01",
          "2024-01-01 10:00", "2024-01-01 10:00:00 ", " 2024-01-01", "2024-01-01 10:00:00.",
          "2024-01-01X10:00:00", "0000-01-01", "01/01/2024"}) {
        // Starts from 123 so that a failed parse can be seen to leave the output unchanged.
        DateTime parsed{123};
        EXPECT_FALSE(engine::parseDateTime(text, parsed)) << text;
        EXPECT_EQ(parsed.days, 123) << "untouched on failure: " << text;
    }
}

// SQLite's own date functions write a 'T' and fractions of a second: such a value reads as the
// same date wherever it is read.
TEST(DateTimeParse, TakesSqliteFormsOfTheSameMoment) {
    for (const char* text :
         {"2024-01-01T10:00:00", "2024-01-01 10:00:00.250", "2024-01-01T10:00:00.999"}) {
        DateTime parsed;
        ASSERT_TRUE(engine::parseDateTime(text, parsed)) << text;
        // Fractions of a second are dropped on reading, since .999 would otherwise round up to
        // 10:00:01 when formatted.
        EXPECT_EQ(engine::formatDateTime(parsed), "2024-01-01 10:00:00") << text;
    }
}

using StoredDates = EngineTest;

TEST_F(StoredDates, ReadTheSameInSelectsAndInFunctions) {
    exec("CREATE TABLE kavro.stamped (id NUMBER, d DATE)");
    // The value is stored in SQLite's form with a 'T'.
    exec("INSERT INTO kavro.stamped VALUES (1, '2024-01-01T10:00:00')");
    const auto row = query("SELECT d, TO_CHAR(d, 'DD/MM/YYYY HH24:MI') FROM kavro.stamped").at(0);
    DateTime expected;
    ASSERT_TRUE(engine::parseDateTime("2024-01-01 10:00:00", expected));
    // The column reads back as a DATE value equal to the parsed moment, and TO_CHAR formats that
    // same moment.
    EXPECT_EQ(row.at(0), Value(expected));
    EXPECT_EQ(row.at(1), Value("01/01/2024 10:00"));
}

// The calendar the engine, the dialect and the platform share.
TEST(Calendar, DayNumbersWeekdaysAndMonthLengths) {
    struct Day {
        int year, month, day;
        std::int64_t number;
        int weekday;  // 0 = Sunday
        int yearDay;
    };
    // Day 0 is a Saturday (6); 1 January of year 1 is day -693593 and 31 December 9999 is day
    // 2958465, the two ends of the accepted years.
    const Day days[] = {
        {1899, 12, 30, 0, 6, 364},     {1900, 3, 1, 61, 4, 60},  {2000, 2, 29, 36585, 2, 60},
        {2024, 12, 31, 45657, 2, 366}, {1, 1, 1, -693593, 1, 1}, {9999, 12, 31, 2958465, 5, 365},
    };
    for (const Day& d : days) {
        EXPECT_EQ(civil::dayNumber(d.year, d.month, d.day), d.number) << d.year;
        EXPECT_EQ(civil::dateOfDay(d.number), (civil::DateTime{d.year, d.month, d.day}));
        EXPECT_EQ(civil::dayOfWeek(d.year, d.month, d.day), d.weekday) << d.year;
        EXPECT_EQ(civil::dayOfYear(d.year, d.month, d.day), d.yearDay) << d.year;
    }
    // 1900 is divisible by 100 but not by 400, so its February has 28 days; 2000 is divisible by
    // 400 and has 29.
    EXPECT_EQ(civil::daysInMonth(1900, 2), 28);
    EXPECT_EQ(civil::daysInMonth(2000, 2), 29);
    EXPECT_EQ(civil::daysInMonth(2023, 4), 30);
    EXPECT_FALSE(civil::isValidDate(2023, 2, 29));
    EXPECT_FALSE(civil::isValidDate(0, 1, 1));
    EXPECT_FALSE(civil::isValidDate(10000, 1, 1));
}

TEST(ServerNow, IsTheLocalClockToTheSecond) {
    // The clock is read before and after serverNow because a second may tick over in between; the
    // text must match one of the two readings.
    const std::time_t before = std::time(nullptr);
    const DateTime now = engine::serverNow();
    const std::time_t after = std::time(nullptr);
    const auto text = [](std::time_t t) {
        std::tm local{};
        // localtime_r gives local time, the same clock serverNow is expected to use.
        localtime_r(&t, &local);
        char buffer[32];
        std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
        return std::string(buffer);
    };
    const std::string shown = engine::formatDateTime(now);
    EXPECT_TRUE(shown == text(before) || shown == text(after)) << shown;
    // Whole seconds: the value is exactly what its text says.
    DateTime back;
    ASSERT_TRUE(engine::parseDateTime(shown, back));
    EXPECT_NEAR(back.days, now.days, 1e-9);
}

}  // namespace
}  // namespace kavro::engine_tests
