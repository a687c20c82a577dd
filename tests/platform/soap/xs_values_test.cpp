// TXSDecimal and TXSDateTime: their XML Schema forms read and written back, and what they refuse.
#include <gtest/gtest.h>

#include "platform/soap/soap_error.h"
#include "platform/soap/xs_datetime.h"
#include "platform/soap/xs_decimal.h"

namespace kavro::platform::soap {
namespace {

// Each row pairs an input with the text XSText must give back. Signs, leading and trailing zeros
// and surrounding spaces are dropped, a bare point gains or loses its zero, and "-0.000" reads as
// plain "0". The last two rows check that long values keep every digit exactly.
TEST(XSDecimal, ReadsTheLexicalFormIntoItsCanonicalForm) {
    const struct {
        const char* text;
        const char* canonical;
    } cases[] = {
        {"0", "0"},
        {"-0.000", "0"},
        {"+12.50", "12.5"},
        {"007", "7"},
        {".5", "0.5"},
        {"5.", "5"},
        {"-0.05", "-0.05"},
        {"  3.14  ", "3.14"},
        {"12345678901234567890.123456789012345678", "12345678901234567890.123456789012345678"},
        {"0.00000000000000000000000000000000000000000001",
         "0.00000000000000000000000000000000000000000001"},
    };
    // Streaming the input text names the failing case in the test output.
    for (const auto& c : cases) {
        EXPECT_EQ(TXSDecimal::FromXSText(QString::fromLatin1(c.text)).XSText(),
                  QString::fromLatin1(c.canonical))
            << c.text;
    }
}

TEST(XSDecimal, RefusesWhatIsNotAnExactDecimalOfAtMost38Digits) {
    for (const char* text : {"", "-", ".", "1.2.3", "1e5", "abc", "+-1", "1 2",
                             "1234567890123456789012345678901234567890"}) {
        EXPECT_THROW(TXSDecimal::FromXSText(QString::fromLatin1(text)), ESOAPDomConvertError)
            << text;
    }
    // A refused SetXSText throws and leaves the value it already held, so "1.5" survives the
    // attempt to set "x".
    TXSDecimal value = TXSDecimal::FromXSText(QStringLiteral("1.5"));
    EXPECT_THROW(value.SetXSText(QStringLiteral("x")), ESOAPDomConvertError);
    EXPECT_EQ(value.XSText(), QStringLiteral("1.5"));
}

// Each text must come back unchanged: a missing zone stays missing, "Z" stays "Z", and the
// fraction keeps as many digits as it was given, up to seven.
TEST(XSDateTime, WritesBackWhatItReadZoneAndFractionIncluded) {
    for (const char* text :
         {"2024-03-01T08:30:00", "2024-03-01T08:30:00Z", "2024-03-01T08:30:00.25-03:00",
          "1999-12-31T23:59:59.1234567+05:30", "2024-02-29T00:00:00"}) {
        EXPECT_EQ(TXSDateTime::FromXSText(QString::fromLatin1(text)).XSText(),
                  QString::fromLatin1(text));
    }
    // No zone in the text gives no offset at all rather than zero. "-03:00" gives -3 × 60 = -180
    // minutes.
    EXPECT_FALSE(TXSDateTime::FromXSText(QStringLiteral("2024-03-01T08:30:00"))
                     .UtcOffsetMinutes()
                     .has_value());
    EXPECT_EQ(
        TXSDateTime::FromXSText(QStringLiteral("2024-03-01T08:30:00-03:00")).UtcOffsetMinutes(),
        -180);
}

TEST(XSDateTime, RefusesTextsThatNameNoMoment) {
    // Refused cases: a date alone, a space in place of "T", 29 February in the non-leap year 2023,
    // month 13, hour 24, minute 60, an offset of fifteen hours, and eight fraction digits where
    // seven were accepted above.
    for (const char* text : {"", "2024-03-01", "2024-03-01 08:30:00", "2023-02-29T00:00:00",
                             "2024-13-01T00:00:00", "2024-01-01T24:00:00", "2024-01-01T10:60:00",
                             "2024-01-01T10:00:00+15:00", "2024-01-01T10:00:00.12345678"}) {
        EXPECT_THROW(TXSDateTime::FromXSText(QString::fromLatin1(text)), ESOAPDomConvertError)
            << text;
    }
}

TEST(XSDateTime, ConvertsToThePlatformDateTimeAsWritten) {
    const TXSDateTime value = TXSDateTime::FromXSText(QStringLiteral("1900-01-01T12:00:00.500Z"));
    // 1 January 1900 is day 2 of the platform's count; the zone is not applied.
    EXPECT_NEAR(value.AsDateTime(), 2.5 + 0.5 / 86400.0, 1e-9);
    TXSDateTime copy;
    // A value set from a number carries no zone. The copy is therefore written without the "Z",
    // but it keeps the 500 ms as ".500".
    copy.SetAsDateTime(value.AsDateTime());
    EXPECT_EQ(copy.XSText(), QStringLiteral("1900-01-01T12:00:00.500"));
}

}  // namespace
}  // namespace kavro::platform::soap
