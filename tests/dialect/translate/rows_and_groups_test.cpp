// ROWNUM, LISTAGG and the statements Oracle refuses about rows and groups (ORA-00937, ORA-00979,
// ORA-01427, ORA-01791): each case a statement, Oracle's answer and why.
#include <gtest/gtest.h>

#include "case_table.h"

namespace kavro::test {
namespace {

// Rows stored out of key order (3, 1, 5, 2, 4), so the order they are read in shows; staff in
// two departments, one without a name.
class RowsAndGroups : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* sql : {
                 "create table kavro.r (id number)",
                 "insert into kavro.r values (3)",
                 "insert into kavro.r values (1)",
                 "insert into kavro.r values (5)",
                 "insert into kavro.r values (2)",
                 "insert into kavro.r values (4)",
                 "create table kavro.emp (id number, dept varchar2(1), name varchar2(10), "
                 "sal number)",
                 "insert into kavro.emp values (1, 'A', 'Caio', 10)",
                 "insert into kavro.emp values (2, 'A', 'Ana', 9)",
                 "insert into kavro.emp values (3, 'B', 'Bia', 30)",
                 "insert into kavro.emp values (4, 'B', null, 20)",
                 "insert into kavro.emp values (5, 'A', 'Davi', 10)",
             }) {
            db.execute(sql);
        }
    }

    OracleDb db;
};

TEST_F(RowsAndGroups, RownumNumbersRowsAsTheyPassWhereBeforeOrderBy) {
    expectAnswers(
        db,
        {
            {"select id from kavro.r where rownum <= 2", "3;1", "the first two rows read"},
            {"select rownum, id from kavro.r order by id", "2|1;4|2;1|3;5|4;3|5",
             "numbered as read, then sorted: the numbers travel with their rows"},
            {"select id from kavro.r where rownum <= 2 order by id", "1;3",
             "two rows taken first, then sorted (not the two smallest)"},
            {"select * from (select id from kavro.r order by id) where rownum <= 2", "1;2",
             "top-N: sorted in the inline view, then counted"},
            {"select id from kavro.r where id > 2 and rownum <= 2", "3;5",
             "only rows that pass the other conditions are counted"},
            {"select id from kavro.r where rownum = 1", "3", "the first row"},
            {"select id from kavro.r where rownum = 2", "",
             "a row is counted only once it passes, so no row is ever the second"},
            {"select id from kavro.r where rownum > 1", "", "the same: the first row never passes"},
            {"select count(*) from kavro.r where rownum > 0", "5", "true for every row"},
            {"select count(*), max(id) from kavro.r where rownum <= 3", "3|5",
             "counted rows are grouped: three rows, not all five"},
            {"select distinct dept from kavro.emp e where rownum <= 2", "A",
             "two rows taken, then duplicates removed"},
            {"select e.dept, count(*) from kavro.emp e where rownum <= 3 group by e.dept "
             "order by 1",
             "A|2;B|1", "groups of the first three rows"},
            {"select id, sum(id) over () from kavro.r where rownum <= 2", "3|4;1|4",
             "analytic functions see the counted rows only"},
            {"select count(*) from (select id from kavro.r) where rownum <= 2", "2",
             "over an inline view without a name too"},
            {"select count(*) from kavro.r, kavro.emp where rownum <= 2", "ORA-00900",
             "counting before grouping is supported over one table only"},
            {"select id from kavro.r where rownum < 3.5", "3;1;5", "3.5 lets three rows through"},
            {"select id from kavro.r where 2 >= rownum", "3;1", "ROWNUM on either side"},
            {"select id from kavro.r where rownum between 1 and 2", "3;1", "BETWEEN"},
            {"select id from kavro.r where rownum <> 3", "3;1", "stops at the third row"},
            {"select id from kavro.r where rownum < 1", "", "nothing"},
            {"select id from kavro.r where rownum <= null", "", "a Null limit is never true"},
            {"select rownum from kavro.r where rownum <= 3 order by rownum desc", "3;2;1",
             "ordered by the number it was given"},
            {"select id from kavro.r where rownum <= 1 union all "
             "select id from kavro.r where rownum <= 1",
             "3;3", "each query block numbers its own rows"},
            {"select id, rn from (select id, rownum rn from kavro.r) where rn between 2 and 3",
             "1|2;5|3", "paging through an inline view's numbers"},
            {"select id from kavro.r where rownum <= 2 or id = 5", "ORA-00900",
             "ROWNUM under OR is not supported: refused, never answered wrongly"},
            {"select id from kavro.r where rownum <= id", "ORA-00900",
             "a limit read from the rows is not supported"},
        });
    expectAnswers(db, {{"select id from kavro.r where rownum <= :n", "3;1;5", "a bound limit"}},
                  {{"n", 3}});
    EXPECT_EQ(answerOf(db, "delete kavro.r where rownum <= 1"), "ORA-00900")
        << "not supported in DML: refused, never run on other rows";
}

TEST_F(RowsAndGroups, ListaggJoinsEachGroupInItsOwnOrder) {
    expectAnswers(
        db,
        {
            {"select listagg(name, ', ') within group (order by name) from kavro.emp",
             "Ana, Bia, Caio, Davi", "Nulls are left out"},
            {"select dept, listagg(name, '/') within group (order by sal desc, name) from "
             "kavro.emp group by dept order by dept",
             "A|Caio/Davi/Ana;B|Bia", "per group, by salary going down, then by name"},
            {"select listagg(sal) within group (order by sal) from kavro.emp", "910102030",
             "no delimiter; 9 before 10 as numbers"},
            {"select listagg(name, ',') within group (order by name desc nulls last) from "
             "kavro.emp where dept = 'B'",
             "Bia", "a group of one name and one Null"},
            {"select listagg(name, ',') within group (order by id) from kavro.emp where id = 4",
             "<null>", "only Nulls: Null"},
            {"select listagg(name, ',') within group (order by id) from kavro.emp where id > 9",
             "<null>", "no rows: Null"},
            {"select listagg(name, ',') from kavro.emp", "ORA-02000", "WITHIN GROUP is required"},
            {"select listagg(rpad('x', 3000), ',') within group (order by id) from kavro.emp",
             "ORA-01489", "the list would pass VARCHAR2's 4000 bytes"},
            {"select count(*) within group (order by id) from kavro.emp", "ORA-00900",
             "WITHIN GROUP belongs to LISTAGG"},
        });
}

TEST_F(RowsAndGroups, GroupingOutsideGroupByIsRefused) {
    expectAnswers(
        db, {
                {"select dept, count(*) from kavro.emp", "ORA-00937",
                 "a column beside a group function without GROUP BY"},
                {"select dept, name, count(*) from kavro.emp group by dept", "ORA-00979",
                 "NAME is not grouped"},
                {"select * from kavro.emp group by dept", "ORA-00979", "* names ungrouped columns"},
                {"select dept from kavro.emp group by dept order by name", "ORA-00979",
                 "ORDER BY of an ungrouped column"},
                {"select dept, count(*) from kavro.emp group by dept having name = 'x'",
                 "ORA-00979", "HAVING of an ungrouped column"},
                {"select count(*), sum(sal) over () from kavro.emp", "ORA-00937",
                 "an analytic function's argument must be grouped too"},
                {"select dept, count(*) from kavro.emp group by dept order by dept", "A|3;B|2",
                 "grouped column and group function"},
                {"select e.dept, count(*) from kavro.emp e group by dept order by 1", "A|3;B|2",
                 "the same column with and without its table"},
                {"select emp.dept, count(*) from kavro.emp group by kavro.emp.dept order by 1",
                 "A|3;B|2", "and with its schema"},
                {"select upper(dept) d, max(sal) from kavro.emp group by upper(dept) order by d",
                 "A|10;B|30", "an expression grouped by itself"},
                {"select dept from kavro.emp group by dept having count(*) > 2", "A",
                 "HAVING on a group function"},
                {"select 1 + count(*), max(sal) - min(sal) from kavro.emp", "6|21",
                 "arithmetic on group functions"},
                {"select name, sum(sal) over () from kavro.emp where id = 1", "Caio|10",
                 "an analytic function alone does not group"},
                {"select max(r.id), (select count(*) from kavro.emp) from kavro.r r", "5|5",
                 "a subquery is one value per group"},
                {"select count(*) from kavro.emp group by 1", "5",
                 "GROUP BY 1 groups by the number 1, not by the first select item"},
                {"select 1 from dual having 1 = 1", "1", "HAVING alone makes one group"},
                {"select dummy from dual having 1 = 1", "ORA-00937",
                 "so a column beside it must be grouped"},
            });
}

TEST_F(RowsAndGroups, ScalarSubqueriesGiveOneRowOrFailAtRunTime) {
    expectAnswers(
        db,
        {
            {"select (select id from kavro.r) from dual", "ORA-01427",
             "five rows where one value is wanted"},
            {"select (select id from kavro.r where id = 3) from dual", "3", "exactly one row"},
            {"select (select id from kavro.r where id = 9) from dual", "<null>", "no row: Null"},
            {"select name from kavro.emp where sal = (select sal from kavro.emp where dept = 'B')",
             "ORA-01427", "in WHERE too"},
            {"select (select distinct dept from kavro.emp where sal = 10) from dual", "A",
             "DISTINCT leaves one row"},
            {"select (select max(id) from kavro.r group by id) from dual", "ORA-01427",
             "one row per group"},
            {"select r.id, (select e.name from kavro.emp e where e.id = r.id) from kavro.r r "
             "where r.id < 3 order by r.id",
             "1|Caio;2|Ana", "correlated, one row each"},
            {"select (select id from kavro.r where id = 1 union all select id from kavro.r "
             "where id = 2) from dual",
             "ORA-01427", "a compound query counts all its rows"},
        });
    // The subquery only runs for rows that reach it: no row, no error.
    expectAnswers(
        db, {{"select (select id from kavro.r) from dual where 1 = 0", "", "never evaluated"}});
}

TEST_F(RowsAndGroups, SelectDistinctOrdersBySelectedExpressionsOnly) {
    expectAnswers(db,
                  {
                      {"select distinct dept from kavro.emp order by name", "ORA-01791",
                       "NAME is not selected"},
                      {"select distinct dept from kavro.emp order by lower(dept)", "ORA-01791",
                       "an expression of a selected column is not selected itself"},
                      {"select distinct dept from kavro.emp order by dept desc", "B;A", "selected"},
                      {"select distinct dept d from kavro.emp order by d", "A;B", "by alias"},
                      {"select distinct dept from kavro.emp order by 1", "A;B", "by position"},
                      {"select distinct upper(dept) from kavro.emp order by upper(dept)", "A;B",
                       "the same expression"},
                      {"select distinct e.dept from kavro.emp e order by dept", "A;B",
                       "the same column without its table"},
                  });
}

}  // namespace
}  // namespace kavro::test
