// NUMBER as Oracle's decimal and DATE arithmetic, run through the translator on the test database.
// Each row: a statement, Oracle's answer, and why. Numbers are compared as the double nearest to
// Oracle's decimal answer (what the engine's storage keeps), whole numbers exactly.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "dialect/translate/translator.h"
#include "dialect/values/decimal_arith.h"
#include "oracle_db.h"
#include "support/test_files.h"

namespace kavro::test {
namespace {

struct Answer {
    std::string statement;
    const char* oracle;  // the value; "<null>"; or the ORA code the statement fails with
    const char* why;
};

// Whether `value` is Oracle's answer `expected` (see Answer::oracle); `shown` says what it was.
bool matches(const Value& value, const std::string& expected, std::string& shown) {
    if (value.isNull()) {
        shown = "<null>";
        return expected == shown;
    }
    if (value.isText()) {
        shown = value.asText();
        return expected == shown;
    }
    if (!value.isInteger() && !value.isFloat()) {
        shown = "a value of another type";
        return false;
    }
    std::int64_t whole = 0;
    const char* end = expected.data() + expected.size();
    if (value.isInteger()) {
        shown = std::to_string(value.asInteger());
        const auto parsed = std::from_chars(expected.data(), end, whole);
        if (parsed.ec == std::errc() && parsed.ptr == end) {
            return whole == value.asInteger();
        }
    }
    const double number =
        value.isInteger() ? static_cast<double>(value.asInteger()) : value.asFloat();
    char buffer[64];
    shown = std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, number).ptr);
    double nearest = 0;
    const auto parsed = std::from_chars(expected.data(), end, nearest);
    return parsed.ec == std::errc() && parsed.ptr == end && nearest == number;
}

// Runs each statement (one value, or one per row joined by ", ") and checks Oracle's answer.
void expectAnswers(OracleDb& db, const std::vector<Answer>& answers) {
    for (const Answer& a : answers) {
        const std::string expected = a.oracle;
        try {
            const Rows r = db.query(a.statement);
            ASSERT_FALSE(r.rows.empty()) << a.statement;
            std::string got;
            bool ok = true;
            std::string expectedRest = expected;
            for (std::size_t i = 0; i < r.rows.size(); ++i) {
                const std::size_t comma = expectedRest.find(", ");
                const std::string one = expectedRest.substr(0, comma);
                expectedRest = comma == std::string::npos ? "" : expectedRest.substr(comma + 2);
                std::string shown;
                ok = matches(r.rows[i].at(0), one, shown) && ok;
                got += (i ? ", " : "") + shown;
            }
            EXPECT_TRUE(ok && expectedRest.empty())
                << a.statement << "\n  gave " << got << ", Oracle: " << expected << " (" << a.why
                << ")";
        } catch (const std::exception& e) {
            const std::string message = e.what();
            const std::size_t at = message.find("ORA-");
            const std::string code = at == std::string::npos ? message : message.substr(at, 9);
            EXPECT_EQ(code, expected)
                << a.statement << "\n  failed: " << message << " (" << a.why << ")";
        }
    }
}

TEST(OracleNumbers, ArithmeticGivesOraclesDecimalResults) {
    OracleDb db;
    expectAnswers(
        db,
        {
            {"select 0.1 + 0.2 from dual", "0.3", "decimal sum; binary gives 0.30000000000000004"},
            {"select case when 0.1 + 0.2 = 0.3 then 'equal' else 'differ' end from dual", "equal",
             "the sum is the very number the literal 0.3 is"},
            {"select to_char(0.1 + 0.2) from dual", ".3", "shown in Oracle's text form"},
            {"select 1.1234 * 1000 from dual", "1123.4", "binary gives 1123.3999999999999"},
            {"select 3 * 1.005 from dual", "3.015", "binary gives 3.0149999999999997"},
            {"select 12345678.91 - 12345678.9 from dual", "0.01",
             "binary gives 0.009999999776482582"},
            {"select 0.7 + 0.1 - 0.8 from dual", "0", "exact decimals cancel"},
            {"select 7 / 2 from dual", "3.5", "division is decimal, never integer division"},
            {"select 1 / 3 from dual", "0.3333333333333333",
             "Oracle keeps 38 digits; storage keeps the nearest double"},
            {"select to_char(1 / 3 * 3) from dual", "1",
             "1/3 is read back with all its stored digits, so the product shows as 1"},
            {"select to_char(2 / 3 * 3) from dual", "2", "the same for 2/3"},
            {"select 0.000001 * 0.000001 from dual", "1e-12", "scales add up in a product"},
            {"select 1e20 * 3 from dual", "3e20", "beyond 15 digits the decimal route takes it"},
            {"select 9007199254740993 + 0 from dual", "9007199254740993",
             "whole numbers stay exact integers up to 64 bits"},
            {"select 9223372036854775807 + 1 from dual", "9223372036854775808",
             "past 64 bits the nearest double is kept"},
            {"select 123456789012345 * 1000000 from dual", "123456789012345000000",
             "a product past 64 bits"},
            {"select -(0.1 + 0.2) from dual", "-0.3", "unary minus of an expression"},
            {"select - - 5 from dual", "5", "minus twice"},
            {"select -1 * 0 from dual", "0", "no negative zero"},
            {"select '12.5' * 2 from dual", "25", "text converts to a number"},
            {"select ' 3 ' - 1 from dual", "2", "blanks around a number's text are allowed"},
            {"select 'abc' + 1 from dual", "ORA-01722", "text that is no number"},
            {"select null + 1 from dual", "<null>", "Null in, Null out"},
            {"select 1 / null from dual", "<null>", "Null divisor is Null, not an error"},
            {"select 1 / 0 from dual", "ORA-01476", "division by zero is an error"},
            {"select 1.5 / 0.0 from dual", "ORA-01476", "also for decimals"},
            {"select 0 / 5 from dual", "0", "zero divided"},
        });
}

TEST(OracleNumbers, BindsAndColumnsTakePartInDecimalArithmetic) {
    OracleDb db;
    db.execute("create table kavro_fin.amount (id number(4), v number(15,2))");
    db.execute("insert into kavro_fin.amount values (1, 0.1)");
    db.execute("insert into kavro_fin.amount values (2, 0.2)");
    // An amount computed from others is stored as its decimal.
    db.execute("insert into kavro_fin.amount select 3, sum(v) + 0.1 from kavro_fin.amount");
    const Rows stored = db.query("select v from kavro_fin.amount where id = 3");
    EXPECT_EQ(stored.rows.at(0).at(0), Value(0.4));
    const Rows r = db.query("select :x + :y, :t * 2 from dual",
                            {{"x", Value(0.1)}, {"y", Value(0.2)}, {"t", Value("1.05")}});
    EXPECT_EQ(r.rows.at(0).at(0), Value(0.3));
    EXPECT_EQ(r.rows.at(0).at(1), Value(2.1));
    // Places are read as their 15-digit decimal: 0.9999999999999999 is 1.
    const Rows places =
        db.query("select trunc(15.79, :p) from dual", {{"p", Value(0.9999999999999999)}});
    EXPECT_EQ(places.rows.at(0).at(0), Value(15.7));
    const Rows found =
        db.query("select id from kavro_fin.amount where v * 3 = :n", {{"n", Value(0.6)}});
    ASSERT_EQ(found.rows.size(), 1u);
    EXPECT_EQ(found.rows[0][0], Value(2));
}

TEST(OracleNumbers, ModTruncAndRoundAsOracle) {
    OracleDb db;
    expectAnswers(
        db,
        {
            {"select mod(11, 4) from dual", "3", "remainder"},
            {"select mod(-11, 4) from dual", "-3", "the dividend's sign (not FLOOR's 1)"},
            {"select mod(11, -4) from dual", "3", "the divisor's sign does not count"},
            {"select mod(11.5, 4) from dual", "3.5", "decimals"},
            {"select mod(0.3, 0.1) from dual", "0", "binary fmod gives 0.09999999999999998"},
            {"select mod(5, 0) from dual", "5", "MOD by zero is the dividend"},
            {"select mod(null, 2) from dual", "<null>", "Null"},
            {"select mod('x', 2) from dual", "ORA-01722", "text that is no number"},
            {"select trunc(15.79, 1) from dual", "15.7", "cut, not rounded"},
            {"select trunc(15.79) from dual", "15", "no places: whole part"},
            {"select trunc(-15.79) from dual", "-15", "toward zero"},
            {"select trunc(15.79, -1) from dual", "10", "negative places cut left of the point"},
            {"select trunc(0.29 * 100) from dual", "29",
             "the product is exactly 29 (binary: 28.99..)"},
            {"select trunc(1.999, 2) from dual", "1.99", "two places"},
            {"select trunc(7, 2) from dual", "7", "a whole number stays"},
            {"select trunc('15.79', 1) from dual", "15.7", "text converts"},
            {"select trunc(15.79, null) from dual", "<null>", "Null places"},
            {"select trunc('x') from dual", "ORA-01722", "text that is no number"},
            {"select round(0.285, 2) from dual", "0.29", "half away from zero on the decimal"},
            {"select round(-2.5) from dual", "-3", "half away from zero"},
            {"select round(1 / 3, 4) from dual", "0.3333", "of a quotient"},
            {"select round(15.79, -1) from dual", "20", "left of the point"},
        });
}

// The binary route must give what the decimal digits give. Doubles read from short decimals take
// it; their text forms always take the digits.
TEST(OracleNumbers, BinaryRouteAgreesWithTheDecimalDigits) {
    OracleDb db;
    std::mt19937_64 random(20261215);
    std::uniform_int_distribution<long long> mantissa(-999999999999LL, 999999999999LL);
    std::uniform_int_distribution<int> decimals(0, 9);
    const auto number = [&] {
        const double x = double(mantissa(random)) / std::pow(10.0, decimals(random));
        char buffer[64];
        return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, x).ptr);
    };
    for (int i = 0; i < 2000; ++i) {
        const std::string a = number();
        const std::string b = number();
        double x = 0;
        double y = 0;
        std::from_chars(a.data(), a.data() + a.size(), x);
        std::from_chars(b.data(), b.data() + b.size(), y);
        const Rows r = db.query(
            "select :x + :y, :a + :b, :x - :y, :a - :b, :x * :y, :a * :b, "
            "case when :y = 0 then 0 else :x / :y end, case when :y = 0 then 0 else :a / :b end, "
            "mod(:x, :y), mod(:a, :b), trunc(:x, 3), trunc(:a, 3) from dual",
            {{"x", Value(x)}, {"y", Value(y)}, {"a", Value(a)}, {"b", Value(b)}});
        const auto& row = r.rows.at(0);
        for (std::size_t c = 0; c < row.size(); c += 2) {
            const auto asDouble = [](const Value& v) {
                return v.isInteger() ? static_cast<double>(v.asInteger()) : v.asFloat();
            };
            ASSERT_EQ(asDouble(row[c]), asDouble(row[c + 1]))
                << a << " and " << b << ", operation " << c / 2;
        }
    }
}

// A double read from a decimal of at most 15 digits and 15 decimals is proved to be that decimal
// without formatting it, including when its product with a power of ten is not whole (4.02 * 100
// is 401.99999999999994); what it proves is always the double's shortest decimal.
TEST(OracleNumbers, ScaledReadingOfDoublesIsTheirShortestDecimal) {
    using engine::dialect::decimalOf;
    using engine::dialect::scaledOf;
    using engine::dialect::shortestDecimalOf;
    for (const char* text : {"4.02", "8.04", "66038.57", "16576.26", "0.1", "123456789012345",
                             "0.000000000000001", "-72867.96", "1123.4"}) {
        double x = 0;
        std::from_chars(text, text + std::strlen(text), x);
        const auto exact = scaledOf(x);
        ASSERT_TRUE(exact.has_value()) << text;
        EXPECT_EQ(decimalOf(*exact), shortestDecimalOf(x)) << text;
    }
    for (const double x : {0.1 + 0.2, 1.0 / 3, 1e20, 1234567890123456.0, 1e-17}) {
        if (const auto exact = scaledOf(x)) {
            EXPECT_EQ(decimalOf(*exact), shortestDecimalOf(x)) << x;
        }
    }
    EXPECT_FALSE(scaledOf(0.1 + 0.2).has_value());  // 0.30000000000000004 has 17 digits
}

class OracleSums : public testing::Test {
  protected:
    void SetUp() override {
        db.execute("create table kavro_fin.mov (id number(4), grp number(2), v number(15,2))");
        for (const char* row : {"1, 1, 0.1", "2, 1, 0.2", "3, 1, 0.1", "4, 2, 72867.96",
                                "5, 2, 25000", "6, 2, null"}) {
            db.execute(std::string("insert into kavro_fin.mov values (") + row + ")");
        }
    }
    OracleDb db;
};

TEST_F(OracleSums, SumAndAvgAreDecimalPlainDistinctAndOverWindows) {
    expectAnswers(
        db,
        {
            {"select sum(v) from kavro_fin.mov where grp = 1", "0.4",
             "binary gives 0.4000000000000001"},
            {"select sum(distinct v) from kavro_fin.mov where grp = 1", "0.3", "each value once"},
            {"select avg(v) from kavro_fin.mov where grp = 1", "0.13333333333333333",
             "0.4 / 3 to the digits a double holds"},
            {"select sum(v) from kavro_fin.mov where grp = 2", "97867.96", "Null is left out"},
            {"select avg(v) from kavro_fin.mov where grp = 2", "48933.98",
             "Null counts for neither the sum nor the count"},
            {"select sum(id) from kavro_fin.mov", "21", "whole numbers stay whole"},
            {"select sum(v) from kavro_fin.mov where grp = 9", "<null>", "no rows: Null"},
            {"select avg(v) from kavro_fin.mov where grp = 9", "<null>", "no rows: Null"},
            {"select sum(v) from kavro_fin.mov where id = 6", "<null>", "only Null: Null"},
            {"select sum(v) from kavro_fin.mov group by grp order by grp", "0.4, 97867.96",
             "per group"},
            {"select sum(v) over () from kavro_fin.mov where grp = 1 order by id", "0.4, 0.4, 0.4",
             "over the whole result, as the report's total"},
            {"select sum(v) over (order by id rows between 1 preceding and current row) "
             "from kavro_fin.mov where grp = 1 order by id",
             "0.1, 0.3, 0.3", "a sliding frame: values leave it exactly"},
            {"select sum(v) over (partition by grp) from kavro_fin.mov order by id",
             "0.4, 0.4, 0.4, 97867.96, 97867.96, 97867.96", "per partition"},
            {"select avg(v) over (order by id) from kavro_fin.mov where grp = 1 order by id",
             "0.1, 0.15, 0.13333333333333333", "a running average"},
            {"select sum(x) from (select 9223372036854775807 x from dual union all "
             "select 9223372036854775807 from dual)",
             "18446744073709551614", "past 64 bits the nearest double is kept"},
            {"select sum(to_char(v)) from kavro_fin.mov where grp = 1", "0.4", "text converts"},
            {"select sum(sysdate) from dual", "ORA-00932", "dates are not summed"},
            {"select sum(1, 2) from dual", "ORA-00909", "one argument"},
        });
}

// The demo database, made by the same scripts: the figures its invoices show.
class DemoNumbers : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        demo = new OracleDb("KAVRO_DEMO", [] { return std::string("2024-06-01 09:00:00"); });
        demo->runScripts(sqlDirectory() / "schema");
        demo->runScripts(sqlDirectory() / "demo");
    }
    static void TearDownTestSuite() {
        delete demo;
        demo = nullptr;
    }
    static OracleDb* demo;
};
OracleDb* DemoNumbers::demo = nullptr;

TEST_F(DemoNumbers, InvoicesShowOraclesFigures) {
    expectAnswers(
        *demo,
        {
            {"select conp.valor * 1000 from kavro_ven.container_produto conp "
             "where conp.valor = 1.1234",
             "1123.4", "the report's unit price; binary gives 1123.3999999999999"},
            {"select sum(valor) from kavro_fin.movimento_contrato_cambio", "202867.96",
             "all exchange movements; binary gives 202867.96000000002"},
            {"select i.data_expectativa_chegada - i.data_expectativa_saida "
             "from kavro_ven.invoice i where i.id_invoice = 1",
             "45", "the days between ETD 8 March and ETA 22 April"},
            {"select count(*) from kavro_ven.invoice where data_expectativa_saida < sysdate - 30",
             "4", "sailed before 2 May 2024: invoices 1 to 4 (5 sails on 11 May)"},
            {"select i.data_expectativa_saida + 7 from kavro_ven.invoice i where i.id_invoice = 1",
             "2024-03-15 00:00:00", "a stored date plus days"},
        });
}

TEST(OracleDates, ArithmeticAddsDaysAndCountsDays) {
    OracleDb db("KAVRO_DEMO", [] { return std::string("2024-03-08 14:30:00"); });
    expectAnswers(
        db,
        {
            {"select sysdate + 1 from dual", "2024-03-09 14:30:00", "one day later"},
            {"select sysdate - 30 from dual", "2024-02-07 14:30:00", "thirty days back"},
            {"select date '2024-03-08' + 1 from dual", "2024-03-09 00:00:00", "a DATE literal"},
            {"select 1 + date '2024-03-08' from dual", "2024-03-09 00:00:00", "number + date"},
            {"select date '2024-03-08' + 1/24 from dual", "2024-03-08 01:00:00",
             "fractions are hours"},
            {"select date '2024-03-08' + 0.5 from dual", "2024-03-08 12:00:00", "half a day"},
            {"select date '2024-03-08' - 0.25 from dual", "2024-03-07 18:00:00", "a quarter back"},
            {"select date '2024-03-08' + 1/86400 from dual", "2024-03-08 00:00:01", "one second"},
            {"select date '2024-03-01' - 1 from dual", "2024-02-29 00:00:00", "a leap year"},
            {"select date '2024-03-08' + '2' from dual", "2024-03-10 00:00:00",
             "text days convert to a number"},
            {"select date '2024-04-22' - date '2024-03-08' from dual", "45", "days between"},
            {"select date '2024-03-08' - date '2024-03-09' from dual", "-1", "negative"},
            {"select to_date('2024-03-08 18:00', 'YYYY-MM-DD HH24:MI') - date '2024-03-08' "
             "from dual",
             "0.75", "hours as a fraction of a day"},
            {"select (sysdate + 1) - sysdate from dual", "1", "a date from arithmetic is a date"},
            {"select date '2024-03-08' + null from dual", "<null>", "Null days"},
            {"select date '2024-03-08' + date '2024-03-08' from dual", "ORA-00975",
             "two dates cannot be added"},
            {"select 1 - sysdate from dual", "ORA-00932", "a number minus a date"},
            {"select sysdate * 2 from dual", "ORA-00932", "dates are not multiplied"},
            {"select -sysdate from dual", "ORA-00932", "nor negated"},
            {"select date '9999-12-31' + 1 from dual", "ORA-01841", "past the last date"},
            {"select date '2024-03-08' + 'x' from dual", "ORA-01722",
             "text days that are no number"},
        });
}

TEST(OracleDates, TruncAndRoundToAFormatsUnit) {
    OracleDb db("KAVRO_DEMO", [] { return std::string("2024-03-08 14:30:00"); });
    // Saturday 17 August 2024, 15:47:31.
    const std::string t = "to_date('2024-08-17 15:47:31', 'YYYY-MM-DD HH24:MI:SS')";
    const auto on = [&](const std::string& expression) {
        return "select " + expression + " from dual";
    };
    expectAnswers(
        db,
        {
            {on("trunc(" + t + ")"), "2024-08-17 00:00:00", "no format: midnight"},
            {on("trunc(" + t + ", 'DD')"), "2024-08-17 00:00:00", "DD: midnight"},
            {on("round(" + t + ")"), "2024-08-18 00:00:00", "no format: noon and later rounds up"},
            {on("round(date '2024-08-17' + 11/24)"), "2024-08-17 00:00:00", "before noon"},
            {on("trunc(" + t + ", 'MM')"), "2024-08-01 00:00:00", "MM: the 1st"},
            {on("trunc(" + t + ", 'MON')"), "2024-08-01 00:00:00", "MON is MM"},
            {on("round(" + t + ", 'MM')"), "2024-09-01 00:00:00", "the 16th and later round up"},
            {on("round(date '2024-08-15', 'MM')"), "2024-08-01 00:00:00", "before the 16th"},
            {on("round(date '2024-12-20', 'MM')"), "2025-01-01 00:00:00", "into the next year"},
            {on("trunc(" + t + ", 'YYYY')"), "2024-01-01 00:00:00", "YYYY: 1 January"},
            {on("round(" + t + ", 'YYYY')"), "2025-01-01 00:00:00", "1 July and later round up"},
            {on("round(date '2024-06-30', 'YEAR')"), "2024-01-01 00:00:00", "before 1 July"},
            {on("trunc(" + t + ", 'Q')"), "2024-07-01 00:00:00", "Q: the quarter's first day"},
            {on("round(" + t + ", 'Q')"), "2024-10-01 00:00:00",
             "the 16th of the quarter's second month rounds up"},
            {on("round(date '2024-08-15', 'Q')"), "2024-07-01 00:00:00", "before it"},
            {on("trunc(" + t + ", 'HH24')"), "2024-08-17 15:00:00", "HH24: the hour"},
            {on("round(" + t + ", 'HH24')"), "2024-08-17 16:00:00", "30 minutes round up"},
            {on("trunc(" + t + ", 'MI')"), "2024-08-17 15:47:00", "MI: the minute"},
            {on("round(" + t + ", 'MI')"), "2024-08-17 15:48:00", "30 seconds round up"},
            {on("trunc(" + t + ", 'D')"), "2024-08-11 00:00:00",
             "D: the week's first day, Sunday (AMERICAN territory)"},
            {on("trunc(" + t + ", 'IW')"), "2024-08-12 00:00:00", "IW: Monday"},
            {on("trunc(" + t + ", 'CC')"), "2001-01-01 00:00:00", "CC: the century's first year"},
            {on("trunc(sysdate)"), "2024-03-08 00:00:00", "today"},
            {on("trunc(to_date(null))"), "<null>", "Null"},
            {on("trunc(" + t + ", 'SS')"), "ORA-01899", "seconds are no unit to truncate to"},
            {on("trunc(" + t + ", 'XX')"), "ORA-01821", "no such format"},
        });
}

TEST(OracleDates, DateArithmeticIsTypedAsADate) {
    const auto hints = [](const char* sql) {
        return engine::dialect::translate(sql, [](std::string_view) { return false; }).columnHints;
    };
    using engine::FieldType;
    EXPECT_EQ(hints("select sysdate + 1 t, trunc(sysdate), sysdate - sysdate from dual"),
              (std::vector<std::optional<FieldType>>{FieldType::DateTime, FieldType::DateTime,
                                                     std::nullopt}));
}

}  // namespace
}  // namespace kavro::test
