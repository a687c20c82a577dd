// The text a search puts into the statement: conditions, literals and case changes.
#include <gtest/gtest.h>

#include "lookup/C_PesquisaGlobal5.h"
#include "lookup/search_text.h"
#include "platform/core/text_rules.h"
#include "plugin/plugin_test_support.h"

namespace kavro::lookup::test {
namespace {

TEST(SearchText, ConditionsOfEachOperator) {
    struct Case {
        QString op;
        QString value;
        QString condition;
    };
    const Case cases[] = {
        {"Contendo", "abc", "LIKE '%abc%' "},
        {"Iniciado", "abc", "LIKE 'abc%' "},
        {"Finalizado", "abc", "LIKE '%abc' "},
        {"Contendo", "", "LIKE '%%' "},
        {"=", " 10 ", "= '10' "},
        {"<>", "O'Brien", "<> 'O''Brien' "},
        {"Iniciado", "it''s", "LIKE 'it''''s%' "},
        {">=", "\t x\n", ">= 'x' "},
        {"Contendo", "50%_\\", "LIKE '%50%_\\%' "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SearchCondition(c.op, c.value), c.condition) << c.op.toStdString();
    }
}

TEST(SearchText, OnlyUnaccentedLettersChangeCase) {
    EXPECT_EQ(platform::UpperCase(QStringLiteral("açúcar é ok 1")),
              QStringLiteral("AçúCAR é OK 1"));
    EXPECT_EQ(platform::LowerCase(QStringLiteral("AÇÚCAR É OK 1")),
              QStringLiteral("aÇÚcar É ok 1"));
    EXPECT_EQ(CaseSearchTerm(TCaseMode::Upper, "NAME", "abç").column, "Upper(\"NAME\")");
    EXPECT_EQ(CaseSearchTerm(TCaseMode::Upper, "NAME", "abç").value, "ABç");
    EXPECT_EQ(CaseSearchTerm(TCaseMode::Lower, "NAME", "ABÇ").column, "Lower(\"NAME\")");
    EXPECT_EQ(CaseSearchTerm(TCaseMode::Lower, "NAME", "ABÇ").value, "abÇ");
    EXPECT_EQ(CaseSearchTerm(TCaseMode::AsTyped, "A\"B", "Ab").column, "\"A\"\"B\"");
    EXPECT_EQ(CaseSearchTerm(TCaseMode::AsTyped, "A\"B", "Ab").value, "Ab");
}

class Predicado : public plugin::test::LibraryTest {};

TEST_F(Predicado, TheDialogsConditionIsTheSearchCondition) {
    EXPECT_EQ(F_PesquisaGlobal5->Predicado(QStringLiteral("Contendo"), QStringLiteral(" a'b ")),
              QStringLiteral("LIKE '%a''b%' "));
    EXPECT_EQ(F_PesquisaGlobal5->Predicado(QStringLiteral("<"), QStringLiteral("5")),
              QStringLiteral("< '5' "));
}

}  // namespace
}  // namespace kavro::lookup::test
