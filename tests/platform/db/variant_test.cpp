#include <gtest/gtest.h>

#include "platform/core/qstring_printer.h"

#include "platform/core/date_time.h"
#include "platform/core/settings_helpers.h"
#include "platform/db/variant.h"

namespace kavro::platform {
namespace {

class VariantTest : public ::testing::Test {
  protected:
    ScopedFormatSettings settings_{test::Brazilian()};
};

TEST_F(VariantTest, TextUsesTheFormatSettings) {
    EXPECT_EQ(Variant().ToString(), QString());
    EXPECT_EQ(VarToStr(Variant(42)), QStringLiteral("42"));
    EXPECT_EQ(Variant(1.5).ToString(), QStringLiteral("1,5"));
    EXPECT_EQ(Variant::FromDateTime(EncodeDate(2024, 3, 5)).ToString(),
              QStringLiteral("05/03/2024"));
    EXPECT_EQ(Variant(QStringLiteral("abc")).ToString(), QStringLiteral("abc"));
    EXPECT_THROW(Variant(QByteArray("\x01\x02", 2)).ToString(), EVariantError);
}

TEST_F(VariantTest, NullReadsAsZeroOnlyAsAnInteger) {
    EXPECT_TRUE(VarIsNull(Variant()));
    EXPECT_EQ(Variant().ToInteger(), 0);
    EXPECT_THROW(Variant().ToFloat(), EVariantError);
    EXPECT_THROW(Variant().ToDateTime(), EVariantError);
    EXPECT_TRUE(Variant().ToBytes().isEmpty());
}

TEST_F(VariantTest, IntegerConversions) {
    EXPECT_EQ(Variant(2.5).ToInteger(), 3);
    EXPECT_EQ(Variant(-2.5).ToInteger(), -3);
    EXPECT_EQ(Variant(QStringLiteral(" 12 ")).ToInteger(), 12);
    EXPECT_EQ(Variant(QStringLiteral("1,6")).ToInteger(), 2);
    EXPECT_EQ(Variant(std::int64_t{1} << 40).ToInteger(), std::int64_t{1} << 40);
    EXPECT_THROW(Variant(QStringLiteral("1.6")).ToInteger(), EVariantError);
    EXPECT_THROW(Variant(1e300).ToInteger(), EVariantError);
}

TEST_F(VariantTest, FloatAndDateTimeConversions) {
    EXPECT_DOUBLE_EQ(Variant(QStringLiteral("1,5")).ToFloat(), 1.5);
    EXPECT_THROW(Variant(QStringLiteral("1.5")).ToFloat(), EVariantError);
    EXPECT_DOUBLE_EQ(Variant(7).ToFloat(), 7.0);
    const TDateTime day = EncodeDate(2024, 3, 5);
    EXPECT_DOUBLE_EQ(Variant::FromDateTime(day + 0.5).ToFloat(), day + 0.5);
    EXPECT_DOUBLE_EQ(Variant(QStringLiteral("05/03/2024 12:00")).ToDateTime(), day + 0.5);
    EXPECT_THROW(Variant(QStringLiteral("2024-03-05")).ToDateTime(), EVariantError);
}

TEST_F(VariantTest, TypesStayApart) {
    EXPECT_EQ(Variant(1).Type(), VarType::Integer);
    EXPECT_EQ(Variant(1.0).Type(), VarType::Float);
    EXPECT_EQ(Variant::FromDateTime(1.0).Type(), VarType::DateTime);
    EXPECT_EQ(Variant("x").Type(), VarType::String);
    EXPECT_NE(Variant(1.0), Variant::FromDateTime(1.0));
    EXPECT_NE(Variant(1), Variant(1.0));
    EXPECT_EQ(Variant(QStringLiteral("é")).ToBytes(), QByteArray("\xc3\xa9"));
}

}  // namespace
}  // namespace kavro::platform
