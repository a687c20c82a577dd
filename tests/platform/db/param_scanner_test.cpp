#include <gtest/gtest.h>

#include "platform/core/qstring_printer.h"

#include "platform/db/param_scanner.h"

namespace kavro::platform {
namespace {

struct ScanCase {
    const char* sql;
    QStringList names;
};

void PrintTo(const ScanCase& c, std::ostream* out) {
    *out << QString::fromUtf8(c.sql).replace(QLatin1Char('\n'), QLatin1String("\\n")).toStdString();
}

class ParamScannerTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ParamScannerTest, FindsParametersOutsideStringsIdentifiersAndComments) {
    EXPECT_EQ(ScanParamNames(QString::fromUtf8(GetParam().sql)), GetParam().names)
        << GetParam().sql;
}

INSTANTIATE_TEST_SUITE_P(
    Statements, ParamScannerTest,
    ::testing::Values(ScanCase{"select * from t where a = :a and b = :B and c = :A", {"a", "B"}},
                      ScanCase{"select ':x' from t where y = :y", {"y"}},
                      ScanCase{"select 'it''s :no' from dual where a=:yes", {"yes"}},
                      ScanCase{"select \"col:z\" from t", {}},
                      ScanCase{"-- :c\nselect :d from dual", {"d"}},
                      ScanCase{"/* :e\n :e2 */ select 1 from dual where :f = 1", {"f"}},
                      ScanCase{"begin x := :g; end;", {"g"}},
                      ScanCase{"SELECT i.id FROM t i WHERE i.numero = :1\nAND (x = 2)", {"1"}},
                      ScanCase{"select to_char(sysdate, 'hh24:mi') from dual", {}},
                      ScanCase{"where a = :p_empresa#1 and b=:$x", {"p_empresa#1", "$x"}},
                      ScanCase{"select ':x", {}}, ScanCase{"select 1 from dual where a = :", {}},
                      ScanCase{"update t set a=:novo where b=:velho or c=:NOVO", {"novo", "velho"}},
                      // Oracle's other string forms hide colons too.
                      ScanCase{"select q'[it's :x]' from dual where 1 = :y", {"y"}},
                      ScanCase{"select nq'{:a}', n':b' from dual where :c = 1", {"c"}},
                      // Names fold as the engine folds them, beyond ASCII too.
                      ScanCase{"where a = :ação and b = :AÇÃO", {"ação"}},
                      ScanCase{"select :a from dual where b = ':unterminated", {"a"}}));

}  // namespace
}  // namespace kavro::platform
