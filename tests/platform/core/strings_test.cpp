#include <gtest/gtest.h>

#include "platform/core/qstring_printer.h"

#include <stdexcept>

#include "platform/core/strings.h"

namespace kavro::platform {
namespace {

TEST(TStrings, TextSplitsOnAnyLineBreakAndEndsEachLine) {
    TStrings list;
    list.SetText(QStringLiteral("a\r\nb\nc\rd\n"));
    EXPECT_EQ(list.Lines(), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(list.Text(), QStringLiteral("a\nb\nc\nd\n"));
    list.SetText(QStringLiteral("x\n\ny"));
    EXPECT_EQ(list.Lines(), (QStringList{"x", "", "y"}));
    list.SetText(QString());
    EXPECT_EQ(list.Count(), 0);
}

TEST(TStrings, ValuesByNameWithoutRegardToCase) {
    TStrings list(QStringList{"LANGUAGE=2", "no equals sign", "DEFAULT COMPANY=5", "EXPR=a=b",
                              "language=3", "EMPTY="});
    EXPECT_EQ(list.Values(QStringLiteral("language")), QStringLiteral("2"));  // the first one
    EXPECT_EQ(list.Values(QStringLiteral("Default Company")), QStringLiteral("5"));
    EXPECT_EQ(list.Values(QStringLiteral("EXPR")), QStringLiteral("a=b"));
    EXPECT_EQ(list.Values(QStringLiteral("missing")), QString());
    EXPECT_EQ(list.IndexOfName(QStringLiteral("EMPTY")), 5);
    EXPECT_EQ(list.IndexOfName(QStringLiteral("no equals sign")), -1);
    EXPECT_EQ(list.Names(2), QStringLiteral("DEFAULT COMPANY"));
}

TEST(TStrings, ARefusedChangeLeavesTheListAsItWas) {
    TStrings list(QStringList{"one", "two"});
    int changes = 0;
    list.OnChange = [&] { ++changes; };
    list.Insert(1, QStringLiteral("between"));
    list.Delete(0);
    EXPECT_EQ(list.Lines(), (QStringList{"between", "two"}));
    EXPECT_EQ(changes, 2);

    list.OnChanging = [] { throw std::runtime_error("refused"); };
    EXPECT_THROW(list.Add(QStringLiteral("x")), std::runtime_error);
    EXPECT_THROW(list.Clear(), std::runtime_error);
    EXPECT_THROW(list.SetText(QStringLiteral("y")), std::runtime_error);
    EXPECT_THROW(list.SetString(0, QStringLiteral("z")), std::runtime_error);
    EXPECT_EQ(list.Lines(), (QStringList{"between", "two"}));
    EXPECT_EQ(changes, 2);
}

TEST(TStrings, IndexesOutOfRangeRaise) {
    TStrings list(QStringList{"a"});
    EXPECT_THROW(list[1], std::out_of_range);
    EXPECT_THROW(list.Delete(-1), std::out_of_range);
    EXPECT_THROW(list.Insert(3, QStringLiteral("x")), std::out_of_range);
    list.Insert(1, QStringLiteral("end"));  // inserting at Count appends
    EXPECT_EQ(list.Lines(), (QStringList{"a", "end"}));
}

}  // namespace
}  // namespace kavro::platform
