// Oracle's everyday text functions, GREATEST / LEAST, NVL2, CHR, CONCAT and TRIM through SELECT
// ... FROM dual: each case Oracle's answer and why. The embedded engine's runner
// (functions/everyday_functions_test.cpp) and the server's (pg_dialect_tests) take the same lists.
#pragma once

#include <vector>

#include "case_table.h"

namespace kavro::test {

std::vector<SqlCase> paddingCountsCharactersAndCutsLongText();
std::vector<SqlCase> textResultsKeepToVarchar2sLimitOf4000Bytes();
std::vector<SqlCase> lengthCountsEveryCharacter();
std::vector<SqlCase> instrFindsTheNthOccurrenceEitherWay();
std::vector<SqlCase> replaceTranslateAndInitcap();
std::vector<SqlCase> greatestAndLeastCompareInTheFirstArgumentsType();
std::vector<SqlCase> nvl2ChrAndConcat();
std::vector<SqlCase> trimsGiveNullForEmptyText();

}  // namespace kavro::test
