// The dialect printed for PostgreSQL and run on a real server through libpq: the shared tables of
// Oracle's answers (the same lists dialect_tests runs on SQLite), then what only a server shows:
// the column types its tables get, sequences, the session's formats, binds, the store checks and
// the constructs still refused by name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "cases/everyday_cases.h"
#include "cases/expression_cases.h"
#include "cases/report_cases.h"
#include "cases/server_cases.h"
#include "cases/shipping_rows.h"
#include "pg_oracle_db.h"
#include "support/test_files.h"

namespace kavro::test {
namespace {

class PgAnswers : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const std::string& statement : itemsFixture()) {
            db_.execute(statement);
        }
    }
    QueryRunner runner() {
        return
            [this](const std::string& sql, const Params& params) { return db_.query(sql, params); };
    }
    std::string answer(const std::string& sql, const Params& params = {}) {
        return answerOf(runner(), sql, params);
    }
    PgOracleDb db_;
};

TEST_F(PgAnswers, SharedQueriesOnTheItems) {
    expectAnswers(runner(), itemQueryCases());
}

TEST_F(PgAnswers, SharedOraclesAnswersWhereTheServersDiffer) {
    expectAnswers(runner(), oracleAnswerCases());
}

TEST_F(PgAnswers, SharedDateFunctionsAndTheSessionsFormat) {
    expectAnswers(runner(), dateFunctionCases());
}

// The dialect suite's tables of the everyday functions, as they stand, on the server.
TEST(PgEverydayFunctions, AnswerAsOnTheEmbeddedEngine) {
    PgOracleDb db;
    const QueryRunner run = [&db](const std::string& sql, const Params& params) {
        return db.query(sql, params);
    };
    for (const auto& table :
         {paddingCountsCharactersAndCutsLongText, textResultsKeepToVarchar2sLimitOf4000Bytes,
          lengthCountsEveryCharacter, instrFindsTheNthOccurrenceEitherWay,
          replaceTranslateAndInitcap, greatestAndLeastCompareInTheFirstArgumentsType,
          nvl2ChrAndConcat, trimsGiveNullForEmptyText}) {
        std::vector<SqlCase> cases = table();
        for (SqlCase& c : cases) {
            // The server's text holds no NUL character: refused by name there.
            if (c.sql.find("chr(0)") != std::string::npos) {
                c.expected = "ORA-03001";
            }
        }
        expectAnswers(run, cases);
    }
}

// The dialect suite's tables of the built-ins through SELECT <expression> FROM dual.
TEST(PgOracleFunctions, AnswerAsOnTheEmbeddedEngine) {
    PgOracleDb db;
    const QueryRunner run = [&db](const std::string& sql, const Params& params) {
        return db.query(sql, params);
    };
    for (const auto& table :
         {roundIsDecimalAndHalfAwayFromZero, toCharNumberPictures,
          toCharWithoutFormatGivesOraclesText, substrUsesOraclePositions, decodeComparesLikeOracle,
          upperAndLowerCoverUnicodeLetters, nvlAndNullTolerantConcatenation}) {
        expectExpressionCases(run, table());
    }
}

// The host tables made by the host database's own schema scripts, translated for the server
// (each Oracle schema a schema of the server), and the form's statements on them.
TEST(PgReportAnswers, TheShippingDetailsStatements) {
    PgOracleDb db;
    for (const char* schema : {"KAVRO", "KAVRO_FIS", "KAVRO_VEN", "KAVRO_FIN"}) {
        db.raw("CREATE SCHEMA \"" + std::string(schema) + "\"");
    }
    db.runScripts(sqlDirectory() / "schema");
    for (const std::string& statement : shippingRows()) {
        db.execute(statement);
    }
    expectAnswers(
        [&db](const std::string& sql, const Params& params) { return db.query(sql, params); },
        shippingStatementCases(), shippingReportBinds());
}

TEST_F(PgAnswers, OracleTypesBecomeTheServersAndNamesKeepOraclesCase) {
    db_.execute("create table \"Mixed\" (n number, c clob, b blob, \"low\" varchar2(5 char))");
    const Rows columns = db_.raw(
        "SELECT c.relname || '.' || a.attname || ' ' || format_type(a.atttypid, a.atttypmod) "
        "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
        "WHERE c.relname IN ('T_ITEMS', 'Mixed') AND a.attnum > 0 ORDER BY c.relname, a.attnum");
    std::vector<std::string> got;
    for (const auto& row : columns.rows) {
        got.push_back(row.at(0).asText());
    }
    EXPECT_EQ(got,
              (std::vector<std::string>{
                  "Mixed.N numeric", "Mixed.C text", "Mixed.B bytea",
                  "Mixed.low character varying(5)", "T_ITEMS.ID numeric(6,0)",
                  "T_ITEMS.NAME character varying(20)", "T_ITEMS.PRICE numeric(15,2)",
                  "T_ITEMS.MADE timestamp(0) without time zone", "T_ITEMS.CODE character(3)"}));
    EXPECT_EQ(answer("select count(*) from \"Mixed\""), "0");
    EXPECT_NE(answer("select count(*) from mixed").find("relation \"MIXED\" does not exist"),
              std::string::npos)
        << "an unquoted name is upper-cased, so it is not \"Mixed\"";
}

TEST_F(PgAnswers, SequencesCountAndCurrvalNeedsNextvalFirst) {
    db_.execute("create sequence t_seq start with 5 increment by 2");
    expectAnswers(runner(), {
                                {"select t_seq.currval from dual", "ORA-08002",
                                 "no NEXTVAL in this session yet"},
                                {"select t_seq.nextval from dual", "5", "the first number"},
                                {"select t_seq.nextval from dual", "7", "then by the increment"},
                                {"select t_seq.currval from dual", "7", "the session's last"},
                            });
    db_.execute("insert into t_parts values (t_seq.nextval, 1)");
    EXPECT_EQ(answer("select max(item_id) from t_parts"), "9");
    db_.execute("drop sequence t_seq");
    EXPECT_EQ(answer("select t_seq.nextval from dual").substr(0, 9), "not an OR")
        << "the sequence is gone";
}

TEST_F(PgAnswers, AlterSessionSetsTheFormatsTheFunctionsRead) {
    db_.execute("alter session set nls_date_format = 'DD/MM/YYYY HH24:MI'");
    expectAnswers(runner(), {
                                {"select to_char(date '2024-03-08') from dual", "08/03/2024 00:00",
                                 "TO_CHAR without a picture"},
                                {"select 'd=' || date '2024-03-08' from dual", "d=08/03/2024 00:00",
                                 "a date in ||"},
                                {"select to_date('09/03/2024 10:30') from dual",
                                 "2024-03-09 10:30:00", "TO_DATE without a picture"},
                                {"select count(*) from t_items where made < '01/03/2024 00:00'",
                                 "1", "text compared with a date column"},
                            });
    db_.execute("alter session set nls_numeric_characters = ',.'");
    EXPECT_EQ(answer("select to_char(1.5) || '|' || to_number('2,5') from dual"), "1,5|2,5");
    db_.execute("alter session set nls_territory = 'AMERICA'");
    EXPECT_EQ(answer("select to_char(date '2024-03-08') from dual"), "08-MAR-24")
        << "the territory brings its own date format back";
    EXPECT_EQ(answer("alter session set nls_date_format = 'DD XX'"), "ORA-01821");
}

TEST_F(PgAnswers, BindsAreNumberedAndEmptyTextIsNull) {
    const Params params = {{"id", Value(2)}, {"name", Value("Nut")}};
    EXPECT_EQ(answer("select name from t_items where id = :id and name = :name", params), "Nut");
    EXPECT_EQ(answer("select :id + 1, :id * :id from dual", {{"id", Value("3")}}), "4|9")
        << "text bound where a number is wanted converts";
    EXPECT_EQ(answer("select :d - 1 from dual", {{"d", Value(2.5)}}), "1.5");
    db_.execute("insert into t_items (id, name) values (:id, :name)",
                {{"id", Value(4)}, {"name", Value("")}});
    EXPECT_EQ(answer("select count(*) from t_items where id = 4 and name is null"), "1");
    db_.execute("update t_items set price = :p where id = :id",
                {{"p", Value("2.345")}, {"id", Value(4)}});
    EXPECT_EQ(answer("select price from t_items where id = 4"), "2.35")
        << "a NUMBER(15,2) rounds half away from zero on the way in";
}

TEST_F(PgAnswers, StoredValuesAreCheckedAsOraclesColumnsCheckThem) {
    expectAnswers(runner(), {
                                {"insert into t_items (id, name) values (5, rpad('x', 21, 'x'))",
                                 "ORA-12899", "longer than VARCHAR2(20)"},
                                {"insert into t_items (id) values (1234567)", "ORA-01438",
                                 "more digits than NUMBER(6)"},
                                {"insert into t_items (id, made) values (6, 'x')", "ORA-01861",
                                 "text that is no date in the session's format"},
                            });
    EXPECT_EQ(answer("select count(*) from t_items"), "3") << "nothing of the failures stayed";
}

TEST_F(PgAnswers, SysdateIsTheServersLocalTimeToTheSecondAndUserTheSession) {
    const Rows now = db_.query("select sysdate from dual");
    const std::string text = now.rows.at(0).at(0).asText();
    EXPECT_TRUE(std::regex_match(text, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)"))) << text;
    const Rows apart =
        db_.raw("SELECT abs(extract(epoch FROM localtimestamp - '" + text + "'::timestamp)) < 5");
    EXPECT_EQ(apart.rows.at(0).at(0).asText(), "t");
    EXPECT_EQ(answer("select user from dual"), PgTestDatabase::adminUser());
}

TEST_F(PgAnswers, WhatTheServerDoesNotRunYetIsRefusedByName) {
    const struct {
        const char* sql;
        const char* feature;
    } cases[] = {
        {"select id from t_items start with id = 1 connect by prior id = id - 1",
         "CONNECT BY on PostgreSQL"},
        {"select max(id) keep (dense_rank first order by price) from t_items",
         "KEEP on PostgreSQL"},
        {"select id from t_items order by id fetch first 50 percent rows only",
         "FETCH PERCENT on PostgreSQL"},
        {"select regexp_substr('abc', 'b') from dual", "REGEXP_SUBSTR on PostgreSQL"},
        {"select extract(year from date '2024-03-08') from dual", "EXTRACT on PostgreSQL"},
    };
    for (const auto& c : cases) {
        try {
            db_.translate(c.sql);
            ADD_FAILURE() << c.sql << " was printed";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("ORA-03001: unimplemented feature: ") + c.feature)
                << c.sql;
        }
    }
}

}  // namespace
}  // namespace kavro::test
