// Oracle's built-ins as registered on SQLite, each checked against Oracle's answers through
// SELECT <expression> FROM dual.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <ctime>
#include <random>

#include "case_table.h"
#include "cases/expression_cases.h"
#include "oracle_db.h"

namespace kavro::test {
namespace {

using Case = ExpressionCase;

std::string evaluate(OracleDb& db, const std::string& expression) {
    return kavro::test::evaluate(runnerOf(db), expression);
}

void expectCases(const std::vector<Case>& cases) {
    OracleDb db;
    expectExpressionCases(runnerOf(db), cases);
}

TEST(OracleFunctions, RoundIsDecimalAndHalfAwayFromZero) {
    expectCases(roundIsDecimalAndHalfAwayFromZero());
}

// A number stored as a double and the same number read from its decimal text must round alike:
// the double takes a binary shortcut away from ties, the text always the decimal digits.
TEST(OracleFunctions, RoundOfADoubleAgreesWithRoundOfItsDecimalText) {
    OracleDb db;
    std::mt19937_64 random(20261215);
    std::uniform_int_distribution<long long> mantissa(-99999999999LL, 99999999999LL);
    std::uniform_int_distribution<int> decimals(0, 7);
    std::uniform_int_distribution<int> places(0, 5);
    for (int i = 0; i < 3000; ++i) {
        const double x = double(mantissa(random)) / std::pow(10.0, decimals(random));
        char buffer[64];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, x);
        const std::string text(buffer, end.ptr);
        const Value p(std::int64_t{places(random)});
        const Rows r = db.query("select round(:x, :p), round(:t, :p) from dual",
                                {{"x", Value(x)}, {"t", Value(text)}, {"p", p}});
        ASSERT_EQ(r.rows.at(0).at(0), r.rows.at(0).at(1)) << text << " to " << p.asInteger();
    }
}

TEST(OracleFunctions, ToCharNumberPictures) {
    expectCases(toCharNumberPictures());
}

TEST(OracleFunctions, ToCharWithoutFormatGivesOraclesText) {
    expectCases(toCharWithoutFormatGivesOraclesText());
}

TEST(OracleFunctions, ToCharDateFormats) {
    // 8 March 2024 was a Friday, day 68 of a leap year.
    const std::string d = "'2024-03-08 14:05:09'";
    expectCases({
        {("to_char(" + d + ", 'DD/MM/YYYY HH24:MI:SS')").c_str(), "08/03/2024 14:05:09"},
        {("to_char(" + d + ", 'DD/MM/YY HH:MI:SS AM')").c_str(), "08/03/24 02:05:09 PM"},
        {("to_char(" + d + ", 'DD-MON-YYYY')").c_str(), "08-MAR-2024"},
        {("to_char(" + d + ", 'Mon')").c_str(), "Mar"},
        {("to_char(" + d + ", 'mon')").c_str(), "mar"},
        {("to_char(" + d + ", 'MONTH')").c_str(), "MARCH    "},
        {("to_char(" + d + ", 'FMMonth')").c_str(), "March"},
        {("to_char(" + d + ", 'DY Day')").c_str(), "FRI Friday   "},
        {("to_char(" + d + ", 'D DDD Q')").c_str(), "6 068 1"},
        {("to_char(" + d + ", 'FMDD/MM')").c_str(), "8/3"},
        {("to_char(" + d + ", '\"Data:\" DD.MM')").c_str(), "Data: 08.03"},
        {"to_char('2024-03-08 00:30:00', 'HH12 a.m.')", "12 a.m."},
        {"to_char('2024-03-08', 'YYYY-MM-DD HH24:MI')", "2024-03-08 00:00"},
        {("to_char(" + d + ", 'DD XX')").c_str(), "ORA-01821"},
    });
}

TEST(OracleFunctions, ToDateGivesTheStoredForm) {
    expectCases({
        {"to_date('08/03/2024', 'DD/MM/YYYY')", "2024-03-08 00:00:00"},
        {"to_date('2024-03-08', 'YYYY-MM-DD')", "2024-03-08 00:00:00"},
        {"to_date('8-mar-2024 2:05 pm', 'DD-MON-YYYY HH:MI AM')", "2024-03-08 14:05:00"},
        {"to_date('20240308 235959', 'YYYYMMDD HH24MISS')", "2024-03-08 23:59:59"},
        {"to_date('29/02/2024', 'DD/MM/YYYY')", "2024-02-29 00:00:00"},
        {"to_date(20240308, 'YYYYMMDD')", "2024-03-08 00:00:00"},
        {"to_date(null, 'DD')", "<null>"},
        {"to_date('29/02/2023', 'DD/MM/YYYY')", "ORA-01847"},
        {"to_date('01/13/2024', 'DD/MM/YYYY')", "ORA-01843"},
        {"to_date('01/01/2024 25:00', 'DD/MM/YYYY HH24:MI')", "ORA-01850"},
        {"to_date('01/01/2024 13:00', 'DD/MM/YYYY HH:MI')", "ORA-01849"},
        {"to_date('01/01/2024 10:60', 'DD/MM/YYYY HH24:MI')", "ORA-01851"},
        {"to_date('01/01/2024 x', 'DD/MM/YYYY')", "ORA-01830"},
        {"to_date('01/01', 'DD/MM/YYYY')", "ORA-01840"},
        {"to_date('aa/01/2024', 'DD/MM/YYYY')", "ORA-01858"},
        {"to_date('01-xyz-2024', 'DD-MON-YYYY')", "ORA-01843"},
        {"to_date('01/01/2024', 'DD/MM/YYYY XX')", "ORA-01821"},
    });
}

TEST(OracleFunctions, SubstrUsesOraclePositions) {
    expectCases(substrUsesOraclePositions());
}

TEST(OracleFunctions, DecodeComparesLikeOracle) {
    expectCases(decodeComparesLikeOracle());
}

TEST(OracleFunctions, UpperAndLowerCoverUnicodeLetters) {
    expectCases(upperAndLowerCoverUnicodeLetters());
}

TEST(OracleFunctions, NvlAndNullTolerantConcatenation) {
    expectCases(nvlAndNullTolerantConcatenation());
}

TEST(OracleFunctions, RaiseApplicationErrorFailsWithItsCode) {
    expectCases({
        {"raise_application_error(-20001, 'Custom failure')", "ORA-20001"},
        {"raise_application_error(-20999, 'x')", "ORA-20999"},
        {"raise_application_error(-19999, 'x')", "ORA-21000"},
        {"raise_application_error(-20000)", "ORA-00909"},
    });
    OracleDb db;
    EXPECT_EQ(evaluate(db, "raise_application_error(-20042, 'Saldo insuficiente')"),
              "ORA-20042: Saldo insuficiente");
}

TEST(OracleFunctions, SysdateIsLocalTimeToTheSecondAndUserIsTheSessionUser) {
    OracleDb db("ANA");
    const std::time_t before = std::time(nullptr);
    const Rows r = db.query("select sysdate, user from dual");
    const std::time_t after = std::time(nullptr);
    const std::string now = r.rows[0][0].asText();
    std::tm parsed{};
    ASSERT_EQ(std::sscanf(now.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &parsed.tm_year, &parsed.tm_mon,
                          &parsed.tm_mday, &parsed.tm_hour, &parsed.tm_min, &parsed.tm_sec),
              6)
        << now;
    ASSERT_EQ(now.size(), 19u);
    parsed.tm_year -= 1900;
    parsed.tm_mon -= 1;
    parsed.tm_isdst = -1;
    const std::time_t read = std::mktime(&parsed);
    EXPECT_GE(read, before - 1);
    EXPECT_LE(read, after);
    EXPECT_EQ(r.rows[0][1], Value("ANA"));
}

TEST(OracleFunctions, SysdateAndDateDefaultsFollowTheGivenClock) {
    OracleDb db("ANA", [] { return std::string("2031-07-09 23:59:58"); });
    EXPECT_EQ(db.query("select sysdate from dual").rows[0][0], Value("2031-07-09 23:59:58"));
    // TO_DATE takes the missing year and month from today, the day from 1.
    EXPECT_EQ(db.query("select to_date('10:30', 'HH24:MI') from dual").rows[0][0],
              Value("2031-07-01 10:30:00"));
    EXPECT_EQ(db.query("select to_date('05', 'DD') from dual").rows[0][0],
              Value("2031-07-05 00:00:00"));
}

TEST(OracleFunctions, LikeIsCaseSensitive) {
    OracleDb db;
    EXPECT_EQ(db.query("select count(*) from dual where 'ABC' like 'abc%'").rows[0][0], Value(0));
    EXPECT_EQ(db.query("select count(*) from dual where 'abc' like 'ab%'").rows[0][0], Value(1));
    EXPECT_EQ(db.query("select count(*) from dual where '*BDE*X' like '*BDE*%'").rows[0][0],
              Value(1));
}

}  // namespace
}  // namespace kavro::test
