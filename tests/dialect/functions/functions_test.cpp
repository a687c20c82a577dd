// Oracle's built-ins as registered on SQLite, each checked against Oracle's answers through
// SELECT <expression> FROM dual.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <ctime>
#include <random>

#include "case_table.h"
#include "oracle_db.h"

namespace kavro::test {
namespace {

struct Case {
    const char* expression;
    const char* expected;  // the value as text, "<null>", or the ORA code the query fails with
};

// The single value of SELECT <expression> FROM dual, shown as text, or the error.
std::string evaluate(OracleDb& db, const std::string& expression) {
    try {
        const Rows r = db.query("select " + expression + " from dual");
        return shownValue(r.rows.at(0).at(0));
    } catch (const std::exception& e) {
        const std::string message = e.what();
        const std::size_t at = message.find("ORA-");
        return at == std::string::npos ? message : message.substr(at);
    }
}

void expectCases(const std::vector<Case>& cases) {
    OracleDb db;
    for (const Case& c : cases) {
        const std::string got = evaluate(db, c.expression);
        const std::string expected = c.expected;
        if (expected.rfind("ORA-", 0) == 0) {
            EXPECT_EQ(got.substr(0, 9), expected) << c.expression << " gave " << got;
        } else {
            EXPECT_EQ(got, expected) << c.expression;
        }
    }
}

TEST(OracleFunctions, RoundIsDecimalAndHalfAwayFromZero) {
    expectCases({
        {"round(1.005, 2)", "1.01"},
        {"round(2.675, 2)", "2.68"},
        {"round(3 * 1.005, 2)", "3.02"},
        {"round(2.5)", "3"},
        {"round(-2.5)", "-3"},
        {"round(-0.5)", "-1"},
        {"round(0.49999)", "0"},
        {"round(1234.5678, -2)", "1200"},
        {"round(1250, -2)", "1300"},
        {"round(7, 2)", "7"},
        {"round(12.5, 0.9)", "13"},
        {"round('12.345', 2)", "12.35"},
        {"round(null, 2)", "<null>"},
        {"round(1.5, null)", "<null>"},
        {"round('x')", "ORA-01722"},
        {"round(1, 2, 3)", "ORA-00909"},
    });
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
    expectCases({
        {"to_char(1, '09')", " 01"},
        {"to_char(-1, '09')", "-01"},
        {"to_char(12, '09')", " 12"},
        {"to_char(123, '09')", "###"},
        {"to_char(0, '999')", "   0"},
        {"to_char(0, '99.99')", "   .00"},
        {"to_char(0.5, '90.99')", "  0.50"},
        {"to_char(-0.2, '99.99')", "  -.20"},
        {"to_char(1.005, '9.99')", " 1.01"},
        {"to_char(2.5, '9')", " 3"},
        {"to_char(1234.5, '9,999.99')", " 1,234.50"},
        {"to_char(1234.5, '9G999D99')", " 1,234.50"},
        {"to_char(12, '9,999')", "    12"},
        {"to_char(1234.567, 'FM999999999990.00')", "1234.57"},
        {"to_char(0.25, 'FM999999999990.00')", "0.25"},
        {"to_char(1, 'FM9.99')", "1."},
        {"to_char(1.5, 'fm9.99')", "1.5"},
        {"to_char(123, 'FM999.009')", "123.00"},
        {"to_char(-5, 'FM999')", "-5"},
        {"to_char(5, 'S999')", "  +5"},
        {"to_char(-5, 'S999')", "  -5"},
        {"to_char(-5, '999S')", "  5-"},
        {"to_char(-5, '999MI')", "  5-"},
        {"to_char(5, '999MI')", "  5 "},
        {"to_char(-5, 'FM999MI')", "5-"},
        {"to_char('42', '999')", "  42"},
        {"to_char(1, null)", "<null>"},
        {"to_char(1, '9X9')", "ORA-01481"},
        {"to_char(1, ',99')", "ORA-01481"},
        {"to_char(1, '9.9.9')", "ORA-01481"},
        {"to_char('abc', '999')", "ORA-01722"},
    });
}

TEST(OracleFunctions, ToCharWithoutFormatGivesOraclesText) {
    expectCases({
        {"to_char(1.0)", "1"},
        {"to_char(0.5)", ".5"},
        {"to_char(-0.5)", "-.5"},
        {"to_char(123)", "123"},
        {"to_char(0.1 + 0.2)", ".3"},
        {"to_char(1e21)", "1000000000000000000000"},
        {"to_char('as is')", "as is"},
        {"to_char(null)", "<null>"},
    });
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
    expectCases({
        {"substr('abcdef', 0, 2)", "ab"},
        {"substr('abcdef', 1, 2)", "ab"},
        {"substr('abcdef', 3)", "cdef"},
        {"substr('abcdef', -2)", "ef"},
        {"substr('abcdef', -3, 2)", "de"},
        {"substr('abcdef', 5, 10)", "ef"},
        {"substr('abc', 1.9, 1.9)", "a"},
        {"substr('ação', 2, 2)", "çã"},
        {"substr(12345, 2, 3)", "234"},
        {"substr(0.5, 1, 1)", "."},
        {"substr('abcdef', 2, 0)", "<null>"},
        {"substr('abcdef', 2, -1)", "<null>"},
        {"substr('abcdef', 7)", "<null>"},
        {"substr('abcdef', -7)", "<null>"},
        {"substr(null, 1)", "<null>"},
        {"substr('abc', null)", "<null>"},
        {"substr('abc')", "ORA-00909"},
        {"substr('abc', 'x')", "ORA-01722"},
    });
}

TEST(OracleFunctions, DecodeComparesLikeOracle) {
    expectCases({
        {"decode(1, 1, 'one', 2, 'two', 'other')", "one"},
        {"decode(2, 1, 'one', 2, 'two', 'other')", "two"},
        {"decode(3, 1, 'one', 2, 'two', 'other')", "other"},
        {"decode(3, 1, 'one')", "<null>"},
        {"decode(null, null, 'null matched', 'no')", "null matched"},
        {"decode(null, 1, 'one', 'default')", "default"},
        {"decode(1.0, 1, 'numerically equal')", "numerically equal"},
        {"decode('1.50', 1.5, 'text read as number')", "text read as number"},
        {"decode(1, '1', 'number read as text')", "number read as text"},
        {"decode('a', 'A', 'x', 'y')", "y"},
        {"decode('P', 'P', 10, 20) * 2", "20"},
        {"decode('x', 1, 'a')", "ORA-01722"},
        {"decode(1, 2)", "ORA-00909"},
    });
}

TEST(OracleFunctions, UpperAndLowerCoverUnicodeLetters) {
    expectCases({
        {"upper('ação é ñ ü')", "AÇÃO É Ñ Ü"},
        {"lower('ÁRVORE ÇÉU ÕES')", "árvore çéu ões"},
        {"upper('Frigorífico São João')", "FRIGORÍFICO SÃO JOÃO"},
        {"upper(0.5)", ".5"},
        {"upper(null)", "<null>"},
        {"lower()", "ORA-00909"},
    });
}

TEST(OracleFunctions, NvlAndNullTolerantConcatenation) {
    expectCases({
        {"nvl(null, 'x')", "x"},
        {"nvl('a', 'x')", "a"},
        {"nvl('', 'empty text is null')", "empty text is null"},
        {"nvl(1)", "ORA-00909"},
        {"'a' || null || 'b'", "ab"},
        {"null || null", "<null>"},
        {"'' || ''", "<null>"},
        {"'n=' || 1.0", "n=1"},
        {"'n=' || 0.5", "n=.5"},
        {"'n=' || -1.25", "n=-1.25"},
        {"'x' || 2 * 3", "x6"},
        {"1 + 2 || 'x'", "3x"},
        {"'a' || 1 / 2", "a.5"},
        {"10 / 4", "2.5"},
    });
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
