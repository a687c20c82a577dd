// The platform's text rules: what Trim takes for a blank, which letters change case, quoting.
#include <gtest/gtest.h>

#include "platform/core/qstring_printer.h"

#include "platform/core/text_rules.h"

namespace kavro::platform {
namespace {

TEST(TextRules, TrimRemovesCharactersUpToSpaceOnly) {
    struct Case {
        QString text;
        QString trimmed;
    };
    const QChar nbsp(0x00A0);
    const Case cases[] = {
        {QStringLiteral("  abc  "), QStringLiteral("abc")},
        {QStringLiteral("\t\r\n abc\x01\x1f"), QStringLiteral("abc")},
        {QString(QChar(0)) + QStringLiteral("abc"), QStringLiteral("abc")},
        {QStringLiteral(" a b "), QStringLiteral("a b")},  // blanks inside stay
        {QStringLiteral(" \t "), QString()},
        {QString(), QString()},
        // Unicode spaces above U+0020 are text: a no-break space is not a blank.
        {QString(nbsp), QString(nbsp)},
        {QStringLiteral(" ") + nbsp + QStringLiteral("x "), nbsp + QStringLiteral("x")},
        {QString(QChar(0x2003)) + QStringLiteral("x"),
         QString(QChar(0x2003)) + QStringLiteral("x")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Trim(c.text), c.trimmed) << c.text.toStdString();
    }
}

TEST(TextRules, OnlyUnaccentedLettersChangeCase) {
    EXPECT_EQ(UpperCase(QStringLiteral("açúcar é ok 1 z")), QStringLiteral("AçúCAR é OK 1 Z"));
    EXPECT_EQ(LowerCase(QStringLiteral("AÇÚCAR É OK 1 Z")), QStringLiteral("aÇÚcar É ok 1 z"));
    // The neighbours of the ranges stay: @ [ ` {
    EXPECT_EQ(UpperCase(QStringLiteral("@[`{")), QStringLiteral("@[`{"));
    EXPECT_EQ(LowerCase(QStringLiteral("@[`{")), QStringLiteral("@[`{"));
}

TEST(TextRules, QuotingDoublesTheQuoteInside) {
    EXPECT_EQ(QuotedStr(QStringLiteral("O'Brien")), QStringLiteral("'O''Brien'"));
    EXPECT_EQ(QuotedStr(QString()), QStringLiteral("''"));
    EXPECT_EQ(AnsiQuotedStr(QStringLiteral("A\"B'C"), u'"'), QStringLiteral("\"A\"\"B'C\""));
}

}  // namespace
}  // namespace kavro::platform
