#include <gtest/gtest.h>

#include "platform/core/date_time.h"
#include "platform/core/format_float.h"
#include "platform/report/layout/display_text.h"
#include "report_fixture.h"

namespace kavro::platform {
namespace {

FormatSettings Separators(QChar decimal, QChar thousand) {
    FormatSettings settings;
    settings.DecimalSeparator = decimal;
    settings.ThousandSeparator = thousand;
    return settings;
}

struct PatternCase {
    const char* pattern;
    double value;
    const char* brazilian;  // decimal comma, thousands full stop
    const char* american;   // decimal full stop, thousands comma
};

TEST(FormatFloat, PatternsWithTheSeparatorsOfTheSettings) {
    const PatternCase cases[] = {
        {"#,0.00;(#,0.00)", 1234.5, "1.234,50", "1,234.50"},
        {"#,0.00;(#,0.00)", -1234.5, "(1.234,50)", "(1,234.50)"},
        {"#,0.00;(#,0.00)", 0, "0,00", "0.00"},
        {"#,0.00;(#,0.00)", -0.004, "0,00", "0.00"},  // rounds to zero: no parentheses
        {"#,0.00;(#,0.00)", 0.005, "0,01", "0.01"},
        {"#,0.000;(#,0.000)", 1234567.8916, "1.234.567,892", "1,234,567.892"},
        {"#,0.000;(#,0.000)", -0.5, "(0,500)", "(0.500)"},
        {"#,0.00", -1234.5, "-1.234,50", "-1,234.50"},  // no negative pattern: a minus sign
        {"0.##", 1.5, "1,5", "1.5"},
        {"0.##", 2, "2", "2"},
        {"#", 0, "", ""},
        {"00", 5, "05", "05"},
        {"0", 2.5, "3", "3"},  // halves away from zero
        {"0", -2.5, "-3", "-3"},
        {"Total:,0", 1234567, "Total:1.234.567", "Total:1,234,567"},
        {"0.00;-0.00;'zero'", 0, "zero", "zero"},
        {"\"US$ \"#,0.00", 10, "US$ 10,00", "US$ 10.00"},
    };
    const FormatSettings brazilian = Separators(u',', u'.');
    const FormatSettings american = Separators(u'.', u',');
    for (const PatternCase& c : cases) {
        const QString pattern = QString::fromLatin1(c.pattern);
        EXPECT_EQ(FormatFloat(pattern, c.value, brazilian), QString::fromUtf8(c.brazilian))
            << c.pattern << " " << c.value;
        EXPECT_EQ(FormatFloat(pattern, c.value, american), QString::fromUtf8(c.american))
            << c.pattern << " " << c.value;
    }
}

TEST(FormatFloat, FixedAndNumberFormats) {
    const FormatSettings brazilian = Separators(u',', u'.');
    struct Case {
        double value;
        TFloatFormat format;
        int digits;
        const char* expected;
    } cases[] = {
        {1234.5, TFloatFormat::ffFixed, 2, "1234,50"},
        {1234.5, TFloatFormat::ffNumber, 2, "1.234,50"},
        {-1234567.125, TFloatFormat::ffNumber, 1, "-1.234.567,1"},
        {-0.004, TFloatFormat::ffFixed, 2, "0,00"},
        {-3, TFloatFormat::ffFixed, 0, "-3"},
        {7, TFloatFormat::ffNumber, 0, "7"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloatToStrF(c.value, c.format, 20, c.digits, brazilian),
                  QString::fromLatin1(c.expected))
            << c.value;
    }
}

TEST(DisplayText, NullEmptyFormatsAndDefaultTexts) {
    ScopedFormatSettings settings(Separators(u',', u'.'));
    const TDateTime date = EncodeDate(2026, 3, 9);
    EXPECT_EQ(DisplayText(Variant(), QStringLiteral("#,0.00")), QString());
    EXPECT_EQ(DisplayText(Variant(1234.5), QStringLiteral("#,0.00")), QStringLiteral("1.234,50"));
    EXPECT_EQ(DisplayText(Variant(1234.5), QString()), QStringLiteral("1234,5"));
    EXPECT_EQ(DisplayText(Variant(12), QStringLiteral("0.0")), QStringLiteral("12,0"));
    EXPECT_EQ(DisplayText(Variant::FromDateTime(date), QStringLiteral("dd/mm/yyyy")),
              QStringLiteral("09/03/2026"));
    EXPECT_EQ(DisplayText(Variant::FromDateTime(date), QString()), QStringLiteral("09/03/2026"));
    EXPECT_EQ(DisplayText(Variant(QStringLiteral("MSC ANNA")), QStringLiteral("#,0.00")),
              QStringLiteral("MSC ANNA"));
}

}  // namespace
}  // namespace kavro::platform
