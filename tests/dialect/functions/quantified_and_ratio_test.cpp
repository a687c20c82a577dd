// Comparisons with ANY, SOME and ALL over lists and subqueries, and RATIO_TO_REPORT: each case
// Oracle's answer and why. Nulls follow Oracle's three-valued rules, which NOT shows.
#include <gtest/gtest.h>

#include "case_table.h"

namespace kavro::test {
namespace {

class Quantified : public ::testing::Test {
  protected:
    Quantified() {
        db.execute("create table kavro.price (v number)");
        db.execute("insert into kavro.price values (10)");
        db.execute("insert into kavro.price values (20)");
        db.execute("create table kavro.with_null (v number)");
        db.execute("insert into kavro.with_null values (10)");
        db.execute("insert into kavro.with_null values (null)");
        db.execute("create table kavro.empty (v number)");
    }
    OracleDb db;
};

TEST_F(Quantified, OverLists) {
    expectAnswers(
        db, {
                {"select count(*) from dual where 15 > any (10, 20)", "1", "greater than one"},
                {"select count(*) from dual where 15 > all (10, 20)", "0", "not than both"},
                {"select count(*) from dual where 15 = some (10, 15)", "1", "SOME is ANY"},
                {"select count(*) from dual where 15 <> all (10, 20)", "1", "equal to none"},
                {"select count(*) from dual where not (5 > any (10, null))", "0",
                 "false or unknown is unknown, and so is its NOT"},
                {"select count(*) from dual where not (5 > all (10, null))", "1",
                 "false and unknown is false"},
                {"select count(*) from dual where 2 * 3 - 4 > all (0, 1)", "1",
                 "the left side is a whole expression, for each element"},
            });
    expectAnswers(db,
                  {{"select count(*) from dual where :x + 1 > all (1, 2)", "1",
                    "a bind on the left, once per element"}},
                  {{"x", Value(5)}});
}

TEST_F(Quantified, OverSubqueries) {
    expectAnswers(
        db, {
                {"select count(*) from dual where 15 > any (select v from kavro.price)", "1",
                 "one row is below"},
                {"select count(*) from dual where 15 > all (select v from kavro.price)", "0",
                 "not every row"},
                {"select count(*) from dual where 25 >= all (select v from kavro.price)", "1",
                 "every row"},
                {"select count(*) from dual where 20 = any (select v from kavro.price)", "1",
                 "= ANY is IN"},
                {"select count(*) from dual where 15 <> all (select v from kavro.price)", "1",
                 "<> ALL is NOT IN"},
                {"select count(*) from dual where 5 > all (select v from kavro.empty)", "1",
                 "ALL over no rows is true"},
                {"select count(*) from dual where not (5 > any (select v from kavro.empty))", "1",
                 "ANY over no rows is false"},
                {"select count(*) from dual where 15 > any (select v from kavro.with_null)", "1",
                 "true beats unknown for ANY"},
                {"select count(*) from dual where not (5 > any (select v from kavro.with_null))",
                 "0", "false and unknown rows: unknown"},
                {"select count(*) from dual where not (15 > all (select v from kavro.with_null))",
                 "0", "true and unknown rows: unknown for ALL"},
                {"select count(*) from dual where not (5 > all (select v from kavro.with_null))",
                 "1", "a false row makes ALL false"},
                {"select count(*) from dual where not (15 <> all (select v from kavro.with_null))",
                 "0", "NOT IN with a Null: unknown"},
                {"select p.v from kavro.price p where p.v >= all (select q.v from kavro.price q)",
                 "20", "correlated with the outer row"},
                {"select count(*) from dual where 1 > any (select v, v from kavro.price)",
                 "ORA-00913", "one column only"},
            });
}

TEST(RatioToReport, ShareOfItsPartition) {
    OracleDb db;
    db.execute("create table kavro.sale (region varchar2(2), amount number)");
    db.execute("insert into kavro.sale values ('N', 30)");
    db.execute("insert into kavro.sale values ('N', 10)");
    db.execute("insert into kavro.sale values ('S', 50)");
    db.execute("insert into kavro.sale values ('S', null)");
    expectAnswers(
        db, {
                {"select region, amount, ratio_to_report(amount) over (partition by region) "
                 "from kavro.sale order by region, amount",
                 "N|10|0.25;N|30|0.75;S|50|1;S|<null>|<null>",
                 "each amount over its region's sum; Null gives Null"},
                {"select amount, ratio_to_report(amount) over () from kavro.sale where region = "
                 "'N' order by amount",
                 "10|0.25;30|0.75", "over every row"},
                {"select ratio_to_report(amount) over (order by amount) from kavro.sale",
                 "ORA-30487", "no ORDER BY in its window"},
                {"select ratio_to_report(amount) from kavro.sale", "ORA-30484",
                 "an analytic function only"},
            });
}

}  // namespace
}  // namespace kavro::test
