// OFFSET n ROWS FETCH {FIRST | NEXT} m [PERCENT] ROWS {ONLY | WITH TIES}: each case a statement,
// Oracle's answer and why.
#include <gtest/gtest.h>

#include "case_table.h"

namespace kavro::test {
namespace {

// Rows stored out of key order (3, 1, 5, 2, 4); salaries with a tie (10, 10).
class Paging : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* sql : {
                 "create table kavro.r (id number)",
                 "insert into kavro.r values (3)",
                 "insert into kavro.r values (1)",
                 "insert into kavro.r values (5)",
                 "insert into kavro.r values (2)",
                 "insert into kavro.r values (4)",
                 "create table kavro.pay (name varchar2(10), sal number)",
                 "insert into kavro.pay values ('Caio', 10)",
                 "insert into kavro.pay values ('Ana', 9)",
                 "insert into kavro.pay values ('Bia', 30)",
                 "insert into kavro.pay values ('Davi', 10)",
                 "insert into kavro.pay values ('Eva', 20)",
             }) {
            db.execute(sql);
        }
    }

    OracleDb db;
};

TEST_F(Paging, OffsetAndFetchCountTheSortedRows) {
    expectAnswers(
        db,
        {
            {"select id from kavro.r order by id fetch first 2 rows only", "1;2", "the first two"},
            {"select id from kavro.r order by id offset 1 rows fetch next 2 rows only", "2;3",
             "a page past the first row"},
            {"select id from kavro.r order by id offset 3 rows", "4;5", "every row past three"},
            {"select id from kavro.r order by id desc fetch first row only", "5",
             "no count: one row"},
            {"select id from kavro.r order by id offset 1 row fetch first 1 row only", "2",
             "ROW and ROWS alike"},
            {"select id from kavro.r order by id fetch first 2.7 rows only", "1;2",
             "a fraction is cut"},
            {"select id from kavro.r order by id fetch first -1 rows only", "",
             "a negative count gives no row"},
            {"select id from kavro.r order by id offset -2 rows fetch first 1 row only", "1",
             "a negative offset skips none"},
            {"select id from kavro.r order by id offset 9 rows", "", "past the last row"},
            {"select count(*) from (select id from kavro.r order by id offset 1 rows)", "4",
             "in an inline view"},
            {"select id from kavro.r union all select id from kavro.r order by 1 "
             "fetch first 3 rows only",
             "1;1;2", "a compound query is paged as a whole"},
            {"select id from kavro.r where rownum <= 3 fetch first 2 rows only", "3;1",
             "beside ROWNUM: its limit first"},
            {"select (select name from kavro.pay order by sal desc fetch first 1 row only) "
             "from dual",
             "Bia", "a scalar subquery's one row"},
        });
}

TEST_F(Paging, NullCountsGiveNoRows) {
    expectAnswers(
        db,
        {
            {"select id from kavro.r order by id fetch first :n rows only", "", "a Null count"},
            {"select id from kavro.r order by id offset :n rows", "", "a Null offset"},
        },
        {{"n", Value()}});
    expectAnswers(db,
                  {
                      {"select id from kavro.r order by id offset :n rows fetch next :n rows only",
                       "3;4", "binds as counts"},
                  },
                  {{"n", Value(std::int64_t{2})}});
}

TEST_F(Paging, PercentAndTiesNumberTheRows) {
    expectAnswers(
        db,
        {
            {"select id from kavro.r order by id fetch first 40 percent rows only", "1;2",
             "40% of 5 rows"},
            {"select id from kavro.r order by id fetch first 50 percent rows only", "1;2;3",
             "2.5 rows round up"},
            {"select id from kavro.r order by id offset 1 rows fetch first 20 percent rows only",
             "2", "the percentage of every row, after the offset"},
            {"select name, sal from kavro.pay order by sal fetch first 2 rows with ties",
             "Ana|9;Caio|10;Davi|10", "the second row's tie comes too"},
            {"select sal from kavro.pay order by 1 desc fetch first 3 rows with ties",
             "30;20;10;10", "ordered by position"},
            {"select sal s from kavro.pay order by s offset 1 rows fetch next 1 rows with ties",
             "10;10", "after an offset, by alias"},
            {"select sal from kavro.pay order by sal fetch first 20 percent rows with ties", "9",
             "a percentage with ties: one row, no tie"},
            {"select count(*) from (select sal from kavro.pay fetch first 2 rows with ties)", "2",
             "without ORDER BY there is nothing to tie"},
            {"select name from kavro.pay order by sal fetch first 2 rows with ties", "ORA-03001",
             "ties ordered by what is not selected are not built"},
            {"select * from kavro.pay order by sal fetch first 2 rows with ties", "ORA-03001",
             "ties beside * are not built"},
        });
}

TEST_F(Paging, MalformedClausesAreRefused) {
    expectAnswers(db, {
                          {"select id from kavro.r offset 1", "ORA-00905", "ROWS is missing"},
                          {"select id from kavro.r fetch 1 rows only", "ORA-00905",
                           "FIRST or NEXT is missing"},
                          {"select id from kavro.r fetch first 1 rows", "ORA-00905",
                           "ONLY or WITH TIES is missing"},
                      });
}

}  // namespace
}  // namespace kavro::test
