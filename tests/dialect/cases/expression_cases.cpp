/*
 * Checks single-expression cases. evaluate wraps an expression in SELECT ... FROM dual, runs it
 * through a QueryRunner and shows its one value, or the error text from its ORA code on.
 * expectExpressionCases compares that answer with each case. The lists below are built fresh on
 * each call.
 */
#include "expression_cases.h"

#include <gtest/gtest.h>

namespace kavro::test {

std::string evaluate(const QueryRunner& run, const std::string& expression) {
    try {
        const Rows r = run("select " + expression + " from dual", {});
        // at() throws std::out_of_range when the query gives no row or no column, and the catch
        // below turns that into its message, so the case fails instead of aborting the run.
        return shownValue(r.rows.at(0).at(0));
    } catch (const std::exception& e) {
        const std::string message = e.what();
        const std::size_t at = message.find("ORA-");
        return at == std::string::npos ? message : message.substr(at);
    }
}

void expectExpressionCases(const QueryRunner& run, const std::vector<ExpressionCase>& cases) {
    for (const ExpressionCase& c : cases) {
        const std::string got = evaluate(run, c.expression);
        const std::string expected = c.expected;
        // rfind at position 0 is a starts-with test. An expected error compares only the first
        // nine characters of the answer, so message text after the code never matters.
        if (expected.rfind("ORA-", 0) == 0) {
            EXPECT_EQ(got.substr(0, 9), expected) << c.expression << " gave " << got;
        } else {
            EXPECT_EQ(got, expected) << c.expression;
        }
    }
}

// Rounding must be decimal: 1.005 and 2.675 have no exact double, and binary rounding would give
// 1.00 and 2.67. A place count of 0.9 truncates to 0, so round(12.5, 0.9) is 13.
std::vector<ExpressionCase> roundIsDecimalAndHalfAwayFromZero() {
    return {
        {"round(1.005, 2)", "1.01"},     {"round(2.675, 2)", "2.68"},
        {"round(3 * 1.005, 2)", "3.02"}, {"round(2.5)", "3"},
        {"round(-2.5)", "-3"},           {"round(-0.5)", "-1"},
        {"round(0.49999)", "0"},         {"round(1234.5678, -2)", "1200"},
        {"round(1250, -2)", "1300"},     {"round(7, 2)", "7"},
        {"round(12.5, 0.9)", "13"},      {"round('12.345', 2)", "12.35"},
        {"round(null, 2)", "<null>"},    {"round(1.5, null)", "<null>"},
        {"round('x')", "ORA-01722"},     {"round(1, 2, 3)", "ORA-00909"},
    };
}

std::vector<ExpressionCase> toCharNumberPictures() {
    // Pictures keep a leading place for the sign, so '09' of 1 is ' 01', and a number too wide for
    // the picture shows as #. FM drops that padding and trailing zeros, leaving '1.' for 1 in
    // FM9.99.
    return {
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
    };
}

// 0.1 + 0.2 must give .3, which double arithmetic would not. 1e21 is written out in digits, not in
// exponent form.
std::vector<ExpressionCase> toCharWithoutFormatGivesOraclesText() {
    return {
        {"to_char(1.0)", "1"},         {"to_char(0.5)", ".5"},
        {"to_char(-0.5)", "-.5"},      {"to_char(123)", "123"},
        {"to_char(0.1 + 0.2)", ".3"},  {"to_char(1e21)", "1000000000000000000000"},
        {"to_char('as is')", "as is"}, {"to_char(null)", "<null>"},
    };
}

std::vector<ExpressionCase> substrUsesOraclePositions() {
    // Start 0 acts as 1 and a negative start counts from the end. Fractional arguments are
    // truncated, so 1.9 and 1.9 mean 1 and 1. A length below 1, or a start outside the text, gives
    // Null.
    return {
        {"substr('abcdef', 0, 2)", "ab"},     {"substr('abcdef', 1, 2)", "ab"},
        {"substr('abcdef', 3)", "cdef"},      {"substr('abcdef', -2)", "ef"},
        {"substr('abcdef', -3, 2)", "de"},    {"substr('abcdef', 5, 10)", "ef"},
        {"substr('abc', 1.9, 1.9)", "a"},     {"substr('ação', 2, 2)", "çã"},
        {"substr(12345, 2, 3)", "234"},       {"substr(0.5, 1, 1)", "."},
        {"substr('abcdef', 2, 0)", "<null>"}, {"substr('abcdef', 2, -1)", "<null>"},
        {"substr('abcdef', 7)", "<null>"},    {"substr('abcdef', -7)", "<null>"},
        {"substr(null, 1)", "<null>"},        {"substr('abc', null)", "<null>"},
        {"substr('abc')", "ORA-00909"},       {"substr('abc', 'x')", "ORA-01722"},
    };
}

std::vector<ExpressionCase> decodeComparesLikeOracle() {
    // Null matches Null here, unlike =. The search's type drives conversion: against 1.5 the text
    // '1.50' reads as a number, against '1' the number 1 reads as text, and 'x' against 1 fails.
    return {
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
    };
}

std::vector<ExpressionCase> upperAndLowerCoverUnicodeLetters() {
    return {
        {"upper('ação é ñ ü')", "AÇÃO É Ñ Ü"},
        {"lower('ÁRVORE ÇÉU ÕES')", "árvore çéu ões"},
        {"upper('Frigorífico São João')", "FRIGORÍFICO SÃO JOÃO"},
        {"upper(0.5)", ".5"},
        {"upper(null)", "<null>"},
        {"lower()", "ORA-00909"},
    };
}

std::vector<ExpressionCase> nvlAndNullTolerantConcatenation() {
    // Precedence as these cases fix it: * and / bind before ||, so 'x' || 2 * 3 is x6, and 1 + 2
    // || 'x' adds first to give 3x.
    return {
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
    };
}

}  // namespace kavro::test
