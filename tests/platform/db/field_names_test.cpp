// Field names found without regard to case, accented and other letters included.
#include <gtest/gtest.h>

#include "platform/core/qstring_printer.h"
#include "platform/db/field_names.h"

namespace kavro::platform {
namespace {

TEST(FieldNames, FoundWhateverTheCaseOfEveryLetter) {
    FieldNameIndex index;
    index.emplace(QStringLiteral("DESCRIÇÃO_PRODUTO"), 0);
    index.emplace(QStringLiteral("Peso_Líquido"), 1);
    index.emplace(QStringLiteral("ID"), 2);
    // The first of two names that differ only in case keeps the place.
    EXPECT_FALSE(index.emplace(QStringLiteral("id"), 3).second);

    struct Case {
        const char* asked;
        int place;  // -1: not found
    };
    const Case cases[] = {
        {"descrição_produto", 0},
        {"DESCRIÇÃO_PRODUTO", 0},
        {"Descrição_Produto", 0},
        {"PESO_LÍQUIDO", 1},
        {"peso_líquido", 1},
        {"Id", 2},
        {"DESCRICAO_PRODUTO", -1},  // an accent is a different letter
        {"ID ", -1},
        {"I", -1},
        {"", -1},
        {"\u212A", -1},  // KELVIN SIGN is not I or D
    };
    for (const Case& c : cases) {
        const auto it = index.find(QString::fromUtf8(c.asked));
        EXPECT_EQ(it == index.end() ? -1 : it->second, c.place) << c.asked;
    }
}

TEST(FieldNames, LettersThatFoldToAsciiHashAlike) {
    // KELVIN SIGN folds to k and LONG S to s: equal names must land on the same entry.
    FieldNameIndex index;
    index.emplace(QStringLiteral("KS"), 7);
    const auto it = index.find(QString::fromUtf8("\u212A\u017F"));
    ASSERT_NE(it, index.end());
    EXPECT_EQ(it->second, 7);
}

}  // namespace
}  // namespace kavro::platform
