// Cursors: parameters by name, Oracle's Null rules, field types and values, rows on demand.
#include <sqlite3.h>

#include <memory>

#include "connection_impl.h"  // the raw handle, to count the rows SQLite produces
#include "engine_fixture.h"
#include "value_codec.h"

namespace kavro::engine_tests {
namespace {

using engine::Bytes;
using engine::Cursor;
using engine::DateTime;
using engine::FieldType;

using Cursors = EngineTest;

TEST_F(Cursors, ParametersAreNamedOnceInOrderOfFirstUse) {
    // :b and :B are one parameter; names are kept in upper case in order of first use, so B comes
    // before A.
    Cursor cursor(db(), "SELECT :b AS x, :a AS y, :B AS z FROM dual");
    EXPECT_EQ(cursor.parameterNames(), (std::vector<std::string>{"B", "A"}));
    cursor.bind("b", Value(1));
    cursor.bind(":A", Value(2));  // the colon is optional
    cursor.execute();
    ASSERT_TRUE(cursor.fetch());
    EXPECT_EQ(cursor.value(0), Value(1.0));
    EXPECT_EQ(cursor.value(1), Value(2.0));
    // The third column reuses the value bound to b.
    EXPECT_EQ(cursor.value(2), Value(1.0));
    // A name that is not among the statement's parameters fails with 1036.
    EXPECT_EQ(failureOf([&] { cursor.bind("c", Value(3)); }).code, 1036);
}

// One case: the value bound, the storage class SQLite reports for it, and what the engine reads
// back.
struct Binding {
    const char* name;
    Value bound;
    const char* storage;  // what SQLite holds
    Value read;           // what a column without a declared type gives back
};

class ParameterBinding : public EngineTest, public ::testing::WithParamInterface<Binding> {};

TEST_P(ParameterBinding, StoresOracleStyle) {
    const Binding& b = GetParam();
    // What SQLite holds, asked of SQLite itself: TYPEOF is no function of Oracle's SQL.
    sqlite3_stmt* raw = nullptr;
    // Prepared on the raw SQLite handle, where typeof reports the storage class of the bound
    // value.
    ASSERT_EQ(sqlite3_prepare_v2(db().impl().db(), "SELECT typeof(?1)", -1, &raw, nullptr),
              SQLITE_OK);
    // The deleter finalizes the statement even when a failing ASSERT returns early.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> storage(raw, sqlite3_finalize);
    // bindValue is the engine's own binding routine, so the storage class seen here is what the
    // engine writes.
    engine::bindValue(raw, 1, b.bound);
    ASSERT_EQ(sqlite3_step(raw), SQLITE_ROW);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0))), b.storage);
    // The same value goes through the engine, into a column with no declared type.
    const auto row = query("SELECT :p AS v FROM dual", {{"p", b.bound}});
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0][0], b.read);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ParameterBinding,
    ::testing::Values(Binding{"Float", Value(2.5), "real", Value(2.5)},
                      Binding{"Integer", Value(std::int64_t{7}), "integer", Value(7.0)},
                      Binding{"Text", Value("Açúcar"), "text", Value("Açúcar")},
                      Binding{"EmptyTextIsNull", Value(""), "null", Value()},
                      Binding{"Null", Value(), "null", Value()},
                      Binding{"DateTime", Value(DateTime{45292.5}), "text",
                              Value("2024-01-01 12:00:00")},
                      Binding{"Bytes", Value(Bytes{0, 1, 255}), "blob", Value(Bytes{0, 1, 255})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Cursors, EmptyTextAndUnboundParametersAreNull) {
    exec("CREATE TABLE kavro.people (id NUMBER, name VARCHAR2(20), nick VARCHAR2(20))");
    // :nick is never bound, so it is stored as Null, just like the empty name.
    exec("INSERT INTO kavro.people (id, name, nick) VALUES (:id, :name, :nick)",
         {{"id", Value(1)}, {"name", Value("")}});
    const auto row = query("SELECT name, nick, NVL(name, 'none') AS n FROM kavro.people");
    ASSERT_EQ(row.size(), 1u);
    EXPECT_TRUE(row[0][0].isNull());
    EXPECT_TRUE(row[0][1].isNull());
    // NVL treats the empty name as Null.
    EXPECT_EQ(row[0][2], Value("none"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM kavro.people WHERE name IS NULL"), Value(1.0));
}

TEST_F(Cursors, DeclaredTypesDecideFieldTypesAndValues) {
    exec(
        "CREATE TABLE kavro.typed (d DATE, n NUMBER(12,2), nb NUMBER, i INTEGER, v VARCHAR2(20), "
        "c CHAR(1), cl CLOB, b BLOB, f FLOAT, r RAW(16))");
    exec(
        "INSERT INTO kavro.typed (d, n, nb, i, v, c, cl, b, f, r) "
        "VALUES (:d, :n, :nb, :i, :v, :c, :cl, :b, :f, :r)",
        {{"d", Value(DateTime{45292.5})},
         {"n", Value(12.5)},
         {"nb", Value(3)},
         {"i", Value(7)},
         {"v", Value("abc")},
         {"c", Value("Y")},
         {"cl", Value("long text")},
         {"b", Value(Bytes{1, 2, 3})},
         {"f", Value(1.5)},
         {"r", Value(Bytes{9})}});
    Cursor cursor(db(), "SELECT d, n, nb, i, v, c, cl, b, f, r FROM kavro.typed");
    cursor.execute();
    // Names come back upper-cased. NUMBER with or without precision gives Float, INTEGER gives
    // Integer, CHAR and CLOB give Text, RAW gives Blob.
    const std::vector<std::pair<const char*, FieldType>> expected = {
        {"D", FieldType::DateTime}, {"N", FieldType::Float}, {"NB", FieldType::Float},
        {"I", FieldType::Integer},  {"V", FieldType::Text},  {"C", FieldType::Text},
        {"CL", FieldType::Text},    {"B", FieldType::Blob},  {"F", FieldType::Float},
        {"R", FieldType::Blob}};
    ASSERT_EQ(cursor.columns().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(cursor.columns()[i].name, expected[i].first);
        EXPECT_EQ(cursor.columns()[i].type, expected[i].second) << expected[i].first;
    }
    ASSERT_TRUE(cursor.fetch());
    // nb was bound as the integer 3 but reads as 3.0 because its column is Float; i reads back as
    // an int64.
    const std::vector<Value> values = {Value(DateTime{45292.5}), Value(12.5),           Value(3.0),
                                       Value(std::int64_t{7}),   Value("abc"),          Value("Y"),
                                       Value("long text"),       Value(Bytes{1, 2, 3}), Value(1.5),
                                       Value(Bytes{9})};
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(cursor.value(i), values[i]) << expected[i].first;
    }
    // Only one row was inserted.
    EXPECT_FALSE(cursor.fetch());
}

TEST_F(Cursors, ExpressionsTakeTheTranslatorsHintThenTheFirstValue) {
    // Without table types, a column's type comes from the translator's hint or else from its first
    // value. The quoted alias "Data" keeps its case.
    Cursor cursor(db(),
                  "SELECT 1 + 1 AS two, 'x' AS t, SYSDATE AS now, NULL AS nothing, "
                  "SYSDATE \"Data\" FROM dual");
    cursor.execute();
    const auto& columns = cursor.columns();
    ASSERT_EQ(columns.size(), 5u);
    EXPECT_EQ(columns[0].name, "TWO");
    EXPECT_EQ(columns[0].type, FieldType::Float);
    EXPECT_EQ(columns[1].type, FieldType::Text);
    EXPECT_EQ(columns[2].type, FieldType::DateTime);
    // NULL gives neither a hint nor a typed value, so the type falls back to Text.
    EXPECT_EQ(columns[3].type, FieldType::Text);
    EXPECT_EQ(columns[4].name, "Data");
    EXPECT_EQ(columns[4].type, FieldType::DateTime);
    ASSERT_TRUE(cursor.fetch());
    EXPECT_EQ(cursor.value(0), Value(2.0));
    EXPECT_TRUE(cursor.value(3).isNull());
    const DateTime now = cursor.value(2).asDateTime();
    // 2.0 / 86400 of a day is two seconds, the tolerance allowed against the server clock.
    EXPECT_NEAR(now.days, engine::serverNow().days, 2.0 / 86400);
}

TEST_F(Cursors, AQueryWithoutRowsStillDescribesItsColumns) {
    exec("CREATE TABLE kavro.empty_one (d DATE, n NUMBER)");
    // Even with no row to look at, the declared column types decide the types, and NULL still
    // falls back to Text.
    Cursor cursor(db(), "SELECT d, n, NULL AS m FROM kavro.empty_one");
    cursor.execute();
    ASSERT_EQ(cursor.columns().size(), 3u);
    EXPECT_EQ(cursor.columns()[0].type, FieldType::DateTime);
    EXPECT_EQ(cursor.columns()[1].type, FieldType::Float);
    EXPECT_EQ(cursor.columns()[2].type, FieldType::Text);
    EXPECT_FALSE(cursor.fetch());
    // Fetching past the end keeps returning false and raises nothing.
    EXPECT_FALSE(cursor.fetch());
}

TEST_F(Cursors, ValuesThatDoNotFitTheirColumnAreRefusedAndNothingIsStored) {
    // SQLite would keep whatever it is given; a DATE holding no date or a NUMBER holding words
    // never gets in.
    exec("CREATE TABLE kavro.odd (d DATE, n NUMBER)");
    // Text that is no date fails with 1858 in a DATE column, and words fail with 1722 in a NUMBER
    // column.
    EXPECT_EQ(
        failureOf([&] { exec("INSERT INTO kavro.odd (d, n) VALUES ('not a date', 1)"); }).code,
        1858);
    EXPECT_EQ(failureOf([&] {
                  exec("INSERT INTO kavro.odd (d, n) VALUES (DATE '2024-01-02', 'many')");
              }).code,
              1722);
    Cursor cursor(db(), "SELECT d, n FROM kavro.odd");
    cursor.execute();
    // Neither insert stored anything, so the table is still empty.
    EXPECT_FALSE(cursor.fetch());

    // Such values written by other means (an older engine, SQLite itself) are reported when
    // read, not passed on as something else.
    ASSERT_EQ(
        sqlite3_exec(db().impl().db(), "INSERT INTO KAVRO.ODD (D, N) VALUES ('not a date', 'many')",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    // Run again, the same cursor sees the row written through SQLite; fetch succeeds, and only
    // reading the values fails, with 1861 and 1722.
    cursor.execute();
    ASSERT_TRUE(cursor.fetch());
    EXPECT_EQ(failureOf([&] { cursor.value(0); }).code, 1861);
    EXPECT_EQ(failureOf([&] { cursor.value(1); }).code, 1722);
}

TEST_F(Cursors, PositionErrors) {
    exec("CREATE TABLE kavro.one (x NUMBER)");
    exec("INSERT INTO kavro.one (x) VALUES (1)");
    Cursor cursor(db(), "SELECT x FROM kavro.one");
    // Fetch before execute returns false instead of raising an error.
    EXPECT_FALSE(cursor.fetch());  // not executed yet
    cursor.execute();
    // value() before the first fetch fails with 1002, an index past the last column with 1007, and
    // a read after fetch has returned false with 1002 again.
    EXPECT_EQ(failureOf([&] { cursor.value(0); }).code, 1002);
    ASSERT_TRUE(cursor.fetch());
    EXPECT_EQ(failureOf([&] { cursor.value(1); }).code, 1007);
    EXPECT_FALSE(cursor.fetch());
    EXPECT_EQ(failureOf([&] { cursor.value(0); }).code, 1002);

    Cursor update(db(), "UPDATE kavro.one SET x = 2");
    // A statement that is not a query never fetches a row; it reports the rows it changed.
    EXPECT_FALSE(update.isQuery());
    update.execute();
    EXPECT_FALSE(update.fetch());
    EXPECT_EQ(update.rowsAffected(), 1);
}

TEST_F(Cursors, RunsAgainWithNewValues) {
    exec("CREATE TABLE kavro.nums (n NUMBER)");
    Cursor insert(db(), "INSERT INTO kavro.nums (n) VALUES (:n)");
    // The cursor is bound and run again for each value, inserting one row each time.
    for (int n : {1, 2, 3}) {
        insert.bind("n", Value(n));
        insert.execute();
        EXPECT_EQ(insert.rowsAffected(), 1);
    }
    Cursor select(db(), "SELECT n FROM kavro.nums WHERE n >= :min ORDER BY n");
    for (int min : {2, 3, 4}) {
        select.bind("min", Value(min));
        select.execute();
        int count = 0;
        while (select.fetch()) {
            EXPECT_EQ(select.value(0), Value(static_cast<double>(min + count)));
            ++count;
        }
        // Rows at or above min among 1 to 3: min 2 gives 2 rows, min 3 gives 1 and min 4 gives
        // none.
        EXPECT_EQ(count, 3 - min + 1);
    }
    Cursor update(db(), "UPDATE kavro.nums SET n = n * 10");
    update.execute();
    EXPECT_EQ(update.rowsAffected(), 3);
}

// Counts how often SQLite evaluates it: each call is one row produced.
void counted(sqlite3_context* context, int, sqlite3_value** argv) {
    // The user data points at the test's counter, and the argument is returned unchanged.
    ++*static_cast<long*>(sqlite3_user_data(context));
    sqlite3_result_value(context, argv[0]);
}

TEST_F(Cursors, RowsAreReadOnlyWhenFetched) {
    // The 100000 rows are made through SQLite directly with a recursive query, not through the
    // engine.
    constexpr long kRows = 100000;
    ASSERT_EQ(sqlite3_exec(db().impl().db(),
                           "CREATE TABLE kavro.big (n INTEGER); "
                           "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE "
                           "x < 100000) INSERT INTO kavro.big SELECT x FROM c;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    long produced = 0;
    // Counted under the name of a function Oracle has (the rows' values are positive, so ABS
    // gives them back as they are): the translator takes no name Oracle does not know.
    ASSERT_EQ(sqlite3_create_function(db().impl().db(), "ABS", 1, SQLITE_UTF8, &produced, &counted,
                                      nullptr, nullptr),
              SQLITE_OK);
    // The translated query calls the counting ABS once per row SQLite produces.
    Cursor cursor(db(), "SELECT abs(n) AS n FROM kavro.big");
    cursor.execute();
    EXPECT_LE(produced, 1);  // at most the one row read ahead to learn the types
    ASSERT_TRUE(cursor.fetch());
    EXPECT_EQ(cursor.value(0), Value(1.0));
    // One fetch can add at most one row to the one read ahead.
    EXPECT_LE(produced, 2);
    for (int i = 0; i < 9; ++i) {
        ASSERT_TRUE(cursor.fetch());
    }
    EXPECT_EQ(cursor.value(0), Value(10.0));
    // After ten fetches, at most eleven rows have been produced.
    EXPECT_LE(produced, 11);
    long rows = 10;
    while (cursor.fetch()) {
        ++rows;
    }
    EXPECT_EQ(rows, kRows);
    // Every row was produced exactly once in all, so the row read ahead was not produced a second
    // time.
    EXPECT_EQ(produced, kRows);
}

}  // namespace
}  // namespace kavro::engine_tests
