// Oracle's everyday text functions, GREATEST / LEAST, NVL2, CHR, CONCAT and TRIM through SELECT
// ... FROM dual: each case Oracle's answer and why.
#include <gtest/gtest.h>

#include "case_table.h"
#include "cases/everyday_cases.h"

namespace kavro::test {
namespace {

TEST(EverydayFunctions, PaddingCountsCharactersAndCutsLongText) {
    OracleDb db;
    expectAnswers(db, paddingCountsCharactersAndCutsLongText());
}

TEST(EverydayFunctions, TextResultsKeepToVarchar2sLimitOf4000Bytes) {
    OracleDb db;
    expectAnswers(db, textResultsKeepToVarchar2sLimitOf4000Bytes());
}

TEST(EverydayFunctions, LengthCountsEveryCharacter) {
    OracleDb db;
    expectAnswers(db, lengthCountsEveryCharacter());
}

TEST(EverydayFunctions, InstrFindsTheNthOccurrenceEitherWay) {
    OracleDb db;
    expectAnswers(db, instrFindsTheNthOccurrenceEitherWay());
}

TEST(EverydayFunctions, ReplaceTranslateAndInitcap) {
    OracleDb db;
    expectAnswers(db, replaceTranslateAndInitcap());
}

TEST(EverydayFunctions, GreatestAndLeastCompareInTheFirstArgumentsType) {
    OracleDb db;
    expectAnswers(db, greatestAndLeastCompareInTheFirstArgumentsType());
}

TEST(EverydayFunctions, Nvl2ChrAndConcat) {
    OracleDb db;
    expectAnswers(db, nvl2ChrAndConcat());
}

TEST(EverydayFunctions, TrimsGiveNullForEmptyText) {
    OracleDb db;
    expectAnswers(db, trimsGiveNullForEmptyText());
}

}  // namespace
}  // namespace kavro::test
