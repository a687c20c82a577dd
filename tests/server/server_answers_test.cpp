// The shared tables of Oracle's answers, run through the engine's server driver: the same lists
// the embedded engine and the dialect's own server runner take, here with the driver's binds,
// batches and result types in between.
#include "cases/expression_cases.h"
#include "cases/server_cases.h"
#include "server_fixture.h"

namespace kavro::engine_tests {
namespace {

class ServerAnswers : public ServerTest {
  protected:
    ServerAnswers() {
        for (const std::string& statement : test::itemsFixture()) {
            exec(statement);
        }
    }
    test::QueryRunner runner() {
        return [this](const std::string& sql, const test::Params& params) {
            engine::Cursor cursor(db(), sql);
            for (const auto& [name, value] : params) {
                cursor.bind(name, value);
            }
            cursor.execute();
            test::Rows out;
            for (const auto& column : cursor.columns()) {
                out.columns.push_back(column.name);
            }
            while (cursor.fetch()) {
                std::vector<Value> row;
                for (std::size_t i = 0; i < cursor.columns().size(); ++i) {
                    // The tables write a date as its stored text, as the dialect's runners give it.
                    const Value v = cursor.value(i);
                    row.push_back(v.isDateTime() ? Value(engine::formatDateTime(v.asDateTime()))
                                                 : v);
                }
                out.rows.push_back(std::move(row));
            }
            return out;
        };
    }
};

TEST_F(ServerAnswers, SharedQueriesOnTheItems) {
    test::expectAnswers(runner(), test::itemQueryCases());
}

TEST_F(ServerAnswers, SharedOraclesAnswersWhereTheServersDiffer) {
    test::expectAnswers(runner(), test::oracleAnswerCases());
}

TEST_F(ServerAnswers, SharedDateFunctionsAndTheSessionsFormat) {
    test::expectAnswers(runner(), test::dateFunctionCases());
}

// The built-ins through SELECT <expression> FROM dual: numbers, texts and Nulls as the driver types
// them.
TEST_F(ServerAnswers, SharedBuiltinsGiveOraclesValues) {
    for (const auto& table :
         {test::roundIsDecimalAndHalfAwayFromZero, test::toCharNumberPictures,
          test::toCharWithoutFormatGivesOraclesText, test::substrUsesOraclePositions,
          test::decodeComparesLikeOracle, test::upperAndLowerCoverUnicodeLetters,
          test::nvlAndNullTolerantConcatenation}) {
        test::expectExpressionCases(runner(), table());
    }
}

}  // namespace
}  // namespace kavro::engine_tests
