// ROLLUP, CUBE, GROUPING SETS and GROUPING() / GROUPING_ID(): each case a statement, Oracle's
// answer and why.
#include <gtest/gtest.h>

#include "case_table.h"

namespace kavro::test {
namespace {

// Salaries in two departments, three jobs between them.
class GroupingSets : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* sql : {
                 "create table kavro.staff (dept varchar2(1), job varchar2(5), sal number)",
                 "insert into kavro.staff values ('B', 'clerk', 30)",
                 "insert into kavro.staff values ('A', 'clerk', 10)",
                 "insert into kavro.staff values ('A', 'boss', 50)",
                 "insert into kavro.staff values ('A', 'clerk', 20)",
             }) {
            db.execute(sql);
        }
    }

    OracleDb db;
};

TEST_F(GroupingSets, RollupCubeAndSetsAddTheirSubtotals) {
    expectAnswers(db,
                  {
                      {"select dept, job, sum(sal) from kavro.staff group by rollup(dept, job) "
                       "order by dept, job",
                       "A|boss|50;A|clerk|30;A|<null>|80;B|clerk|30;B|<null>|30;<null>|<null>|110",
                       "per job, per department, and the grand total"},
                      {"select dept, job, sum(sal), grouping_id(dept, job) from kavro.staff "
                       "group by cube(dept, job) order by 4, 1, 2",
                       "A|boss|50|0;A|clerk|30|0;B|clerk|30|0;A|<null>|80|1;B|<null>|30|1;"
                       "<null>|boss|50|2;<null>|clerk|60|2;<null>|<null>|110|3",
                       "every combination; GROUPING_ID's bits say which"},
                      {"select dept, job, count(*) from kavro.staff "
                       "group by grouping sets ((dept), (job), ()) order by 1, 2",
                       "A|<null>|3;B|<null>|1;<null>|boss|1;<null>|clerk|3;<null>|<null>|4",
                       "only the sets named, () for all rows"},
                      {"select dept, job, sum(sal) from kavro.staff group by dept, rollup(job) "
                       "order by 1, 2",
                       "A|boss|50;A|clerk|30;A|<null>|80;B|clerk|30;B|<null>|30",
                       "a plain column beside ROLLUP is in every set"},
                      {"select dept, sum(sal) total from kavro.staff group by rollup((dept, job)) "
                       "order by total, dept",
                       "A|30;B|30;A|50;<null>|110", "a parenthesized unit rolls up as one"},
                  });
}

TEST_F(GroupingSets, GroupingTellsSubtotalsFromNulls) {
    expectAnswers(
        db,
        {
            {"select decode(grouping(dept), 1, 'All', dept) d, sum(sal) from kavro.staff "
             "group by rollup(dept) order by 1",
             "A|80;All|110;B|30", "the total row named"},
            {"select dept, sum(sal) from kavro.staff group by rollup(dept) "
             "having grouping(dept) = 1",
             "<null>|110", "GROUPING in HAVING"},
            {"select dept, grouping(dept) from kavro.staff group by dept order by dept", "A|0;B|0",
             "a plain GROUP BY groups by everything it lists"},
            {"select grouping(sal) from kavro.staff group by rollup(dept)", "ORA-00979",
             "GROUPING of what is not grouped by"},
            {"select job, sum(sal) from kavro.staff group by rollup(dept)", "ORA-00979",
             "a column outside every set"},
            {"select grouping(dept) from kavro.staff", "ORA-00979", "GROUPING without GROUP BY"},
        });
}

TEST_F(GroupingSets, KeepAggregatesTheRowsThatRankFirstOrLast) {
    expectAnswers(
        db, {
                {"select max(sal) keep (dense_rank first order by job) from kavro.staff", "50",
                 "the boss sorts first"},
                {"select sum(sal) keep (dense_rank first order by job desc) from kavro.staff", "60",
                 "every clerk ties first"},
                {"select dept, min(job) keep (dense_rank last order by sal) from kavro.staff "
                 "group by dept order by dept",
                 "A|boss;B|clerk", "per group: the job of the highest salary"},
                {"select count(*) keep (dense_rank first order by dept), "
                 "avg(sal) keep (dense_rank last order by dept) from kavro.staff",
                 "3|30", "COUNT(*) and AVG"},
                {"select max(sal) keep (dense_rank first order by job) over (partition by dept) "
                 "from kavro.staff",
                 "ORA-03001", "KEEP as an analytic function is not built"},
            });
}

}  // namespace
}  // namespace kavro::test
