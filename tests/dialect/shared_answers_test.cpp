// The tables of cases that every database the dialect runs on shares (cases/server_cases.h), on
// the embedded engine's SQLite. pg_dialect_tests runs the same tables on a PostgreSQL server.
#include <gtest/gtest.h>

#include "cases/report_cases.h"
#include "cases/server_cases.h"
#include "shipping_data.h"

namespace kavro::test {
namespace {

class SharedAnswers : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const std::string& statement : itemsFixture()) {
            db_.execute(statement);
        }
    }
    OracleDb db_;
};

TEST_F(SharedAnswers, QueriesOnTheItems) {
    expectAnswers(db_, itemQueryCases());
}

TEST_F(SharedAnswers, OraclesAnswersWhereOtherDatabasesDiffer) {
    expectAnswers(db_, oracleAnswerCases());
}

TEST_F(SharedAnswers, DateFunctionsAndTheSessionsFormat) {
    expectAnswers(db_, dateFunctionCases());
}

TEST(SharedReportAnswers, TheShippingDetailsStatements) {
    OracleDb db;
    loadShippingData(db);
    expectAnswers(db, shippingStatementCases(), shippingReportBinds());
}

}  // namespace
}  // namespace kavro::test
