#include <gtest/gtest.h>

#include "platform/core/qstring_printer.h"

#include <cmath>

#include "platform/core/convert_error.h"
#include "platform/core/number_text.h"
#include "platform/core/settings_helpers.h"

namespace kavro::platform {
namespace {

using test::Settings;

struct FloatCase {
    double value;
    char decimal;
    const char* text;
};

void PrintTo(const FloatCase& c, std::ostream* out) {
    *out << c.text << " with " << c.decimal;
}

class FloatToStrTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatToStrTest, WritesShortestFifteenDigitForm) {
    const FloatCase& c = GetParam();
    EXPECT_EQ(FloatToStr(c.value, Settings(QLatin1Char(c.decimal))), QString::fromLatin1(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Values, FloatToStrTest,
    ::testing::Values(FloatCase{0.0, ',', "0"}, FloatCase{-0.0, '.', "0"},
                      FloatCase{1.5, ',', "1,5"}, FloatCase{-2.25, '.', "-2.25"},
                      FloatCase{100.0, ',', "100"}, FloatCase{0.1 + 0.2, ',', "0,3"},
                      FloatCase{1.0 / 3.0, '.', "0.333333333333333"},
                      FloatCase{123456789012345.0, '.', "123456789012345"},
                      FloatCase{1e15, '.', "1E15"}, FloatCase{-1.5e20, ',', "-1,5E20"},
                      FloatCase{0.00001, ',', "0,00001"}, FloatCase{1.5e-6, ',', "1,5E-6"},
                      FloatCase{1234.5678, ',', "1234,5678"}));

TEST(NumberText, NonFiniteValuesHaveNames) {
    EXPECT_EQ(FloatToStr(std::nan(""), Settings(QLatin1Char('.'))), QStringLiteral("NAN"));
    EXPECT_EQ(FloatToStr(-INFINITY, Settings(QLatin1Char('.'))), QStringLiteral("-INF"));
}

TEST(NumberText, StrToFloatReadsTheConfiguredSeparatorOnly) {
    const FormatSettings comma = Settings(QLatin1Char(','), QLatin1Char('.'));
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("1,5"), comma), 1.5);
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("  -2,25 "), comma), -2.25);
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("+7"), comma), 7.0);
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("1,5E3"), comma), 1500.0);
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral(",5"), comma), 0.5);
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("1.5"), Settings(QLatin1Char('.'))), 1.5);

    // The thousands separator and the other decimal point are not part of a number.
    for (const char* bad : {"1.5", "1.000,5", "", " ", "abc", "1,5,0", "1e", "--1", "1 5", "٣"}) {
        SCOPED_TRACE(bad);
        double out = 42;
        EXPECT_FALSE(TryStrToFloat(QString::fromUtf8(bad), out, comma));
        EXPECT_EQ(out, 42);  // untouched on failure
        EXPECT_THROW(StrToFloat(QString::fromUtf8(bad), comma), EConvertError);
    }
}

TEST(NumberText, StrToFloatErrorNamesTheText) {
    try {
        StrToFloat(QStringLiteral("12abc"), Settings(QLatin1Char(',')));
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'12abc' is not a valid floating point value"));
    }
}

TEST(NumberText, StrToFloatDefFallsBackOnlyOnBadText) {
    const FormatSettings comma = Settings(QLatin1Char(','));
    EXPECT_DOUBLE_EQ(StrToFloatDef(QStringLiteral("5"), 1, comma), 5.0);
    EXPECT_DOUBLE_EQ(StrToFloatDef(QStringLiteral("5.5"), 1, comma), 1.0);
    EXPECT_DOUBLE_EQ(StrToFloatDef(QString(), 1, comma), 1.0);
}

TEST(NumberText, FloatTextRoundTripsWithEitherSeparator) {
    for (const QChar sep : {QLatin1Char('.'), QLatin1Char(',')}) {
        const FormatSettings settings = Settings(sep);
        for (double v : {0.1, -123.456, 1e-7, 9.87654321e18, 2.0 / 3.0, 1e300}) {
            const QString text = FloatToStr(v, settings);
            EXPECT_NEAR(StrToFloat(text, settings), v, std::fabs(v) * 1e-14) << text.toStdString();
        }
    }
}

TEST(NumberText, IntegersWithRangeAndDefault) {
    EXPECT_EQ(StrToInt(QStringLiteral(" 42 ")), 42);
    EXPECT_EQ(StrToInt(QStringLiteral("-7")), -7);
    EXPECT_EQ(StrToInt(QStringLiteral("+3")), 3);
    EXPECT_EQ(StrToInt64(QStringLiteral("2147483648")), 2147483648LL);
    EXPECT_EQ(IntToStr(-9000000000LL), QStringLiteral("-9000000000"));
    for (const char* bad : {"", "4x", "1.0", "2147483648", "-", "9999999999999999999999"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(StrToInt(QString::fromLatin1(bad)), EConvertError);
        EXPECT_EQ(StrToIntDef(QString::fromLatin1(bad), 1), 1);
    }
    EXPECT_EQ(StrToIntDef(QStringLiteral("3"), 1), 3);
}

}  // namespace
}  // namespace kavro::platform
