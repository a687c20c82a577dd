// Oracle's types on real connections: the session's formats as the stored KAVRO.SET_NLS_PARAMETERS
// records them, per connection; binds given as text; and translations that follow a table's
// definition when it changes, on this connection or another.
#include "demo_helpers.h"
#include "engine_fixture.h"
#include "support/test_database.h"

namespace kavro::engine_tests {
namespace {

using test::TestDatabase;
using test::textOf;

TEST(SessionFormats, SetNlsParametersChangesOnlyItsOwnConnection) {
    TestDatabase db;
    const std::string sql =
        "select to_char(1234.5, 'FM999G999D99') n, to_char(date '2024-03-08', 'FMMonth') m, "
        "to_date('08/03/2024', 'DD/MM/YYYY') d from dual";
    const std::string local = "select to_char(date '2024-03-08') from dual";
    EXPECT_EQ(textOf(db.scalar(sql)), "1,234.5");
    EXPECT_EQ(textOf(db.scalar(local)), "08-MAR-24");

    db.execute("BEGIN KAVRO.SET_NLS_PARAMETERS; END;");
    const test::Table t = db.select(sql);
    EXPECT_EQ(textOf(t.at(0, "N")), "1.234,5");
    EXPECT_EQ(textOf(t.at(0, "M")), "Março");
    EXPECT_EQ(t.columns.at(2).type, engine::FieldType::DateTime);
    EXPECT_EQ(textOf(db.scalar(local)), "08/03/2024");
    EXPECT_EQ(textOf(db.scalar("select to_char(to_date('08/03/2024')) from dual")), "08/03/2024");

    // Another connection of the same user keeps Oracle's defaults.
    engine::Connection& other = db.open(db.user(), db.password());
    EXPECT_EQ(textOf(scalar(other, local)), "08-MAR-24");
}

TEST(Conversions, ABindGivenAsTextMeetsANumber) {
    // kavro-sql --param x=2 binds text.
    TestDatabase db;
    EXPECT_EQ(db.query("select 1 from dual where :x = 2", {{"x", engine::Value("2")}}).size(), 1u);
    EXPECT_EQ(db.query("select 1 from dual where :x = 2", {{"x", engine::Value("3")}}).size(), 0u);
}

using Translations = EngineTest;

TEST_F(Translations, InsertSelectOfTheWrongWidthIsOraclesError) {
    // The checked rows of INSERT ... SELECT keep Oracle's errors for a wrong number of values.
    exec("create table kavro.t (n number, v varchar2(3))");
    EXPECT_EQ(failureOf([&] { exec("insert into kavro.t (n) select 1, 2 from dual"); }).code, 913);
    EXPECT_EQ(failureOf([&] { exec("insert into kavro.t (n, v) select 1 from dual"); }).code, 947);
    EXPECT_EQ(failureOf([&] { exec("insert into kavro.t select 1 from dual"); }).code, 947);
}

TEST_F(Translations, FollowATableRedefinedOnThisConnection) {
    exec("create table kavro.t (v varchar2(3))");
    const std::string insert = "insert into kavro.t (v) values (:v)";
    EXPECT_EQ(failureOf([&] { exec(insert, {{"v", Value("abcdef")}}); }).code, 12899);
    exec("drop table kavro.t");
    exec("create table kavro.t (v varchar2(10))");
    exec(insert, {{"v", Value("abcdef")}});
    EXPECT_EQ(value("select v from kavro.t"), Value("abcdef"));
}

TEST_F(Translations, FollowATableRedefinedByAnotherConnection) {
    exec("create table kavro.t (n number(3))");
    const std::string insert = "insert into kavro.t (n) values (:n)";
    exec(insert, {{"n", Value(1.4)}});
    Connection& other = open(admin_, password_);
    other.execute("drop table kavro.t");
    other.execute("create table kavro.t (n number(5,1))");
    exec(insert, {{"n", Value(1234.44)}});
    EXPECT_EQ(value("select n from kavro.t"), Value(1234.4));
}

}  // namespace
}  // namespace kavro::engine_tests
