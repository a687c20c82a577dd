// Oracle's built-ins checked through SELECT <expression> FROM dual: each case the expression and
// Oracle's answer. The embedded engine's runner (functions/functions_test.cpp) and the server's
// (pg_dialect_tests) take the same lists.
#pragma once

#include <vector>

#include "case_table.h"

namespace kavro::test {

struct ExpressionCase {
    const char* expression;
    const char* expected;  // the value as text, "<null>", or the ORA code the query fails with
};

// The single value of SELECT <expression> FROM dual, shown as text, or the error from its ORA
// code on.
std::string evaluate(const QueryRunner& run, const std::string& expression);
void expectExpressionCases(const QueryRunner& run, const std::vector<ExpressionCase>& cases);

std::vector<ExpressionCase> roundIsDecimalAndHalfAwayFromZero();
std::vector<ExpressionCase> toCharNumberPictures();
std::vector<ExpressionCase> toCharWithoutFormatGivesOraclesText();
std::vector<ExpressionCase> substrUsesOraclePositions();
std::vector<ExpressionCase> decodeComparesLikeOracle();
std::vector<ExpressionCase> upperAndLowerCoverUnicodeLetters();
std::vector<ExpressionCase> nvlAndNullTolerantConcatenation();

}  // namespace kavro::test
