// Trees of rows: START WITH / CONNECT BY, the pseudo-columns and operators that read the tree,
// loops, and what Oracle refuses. Each case a statement, Oracle's answer and why.
#include <gtest/gtest.h>

#include "case_table.h"

namespace kavro::test {

namespace {

// An organisation stored out of tree order:
//   King (1)
//     Blake (2): Ford (4), Allen (6)
//     Adams (3): Clark (5)
// in two departments; and a table whose two rows are each other's parent.
class Hierarchies : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* sql : {
                 "create table kavro.org (id number, mgr number, name varchar2(10), dept number)",
                 "insert into kavro.org values (5, 3, 'Clark', 20)",
                 "insert into kavro.org values (2, 1, 'Blake', 10)",
                 "insert into kavro.org values (6, 2, 'Allen', 20)",
                 "insert into kavro.org values (1, null, 'King', 10)",
                 "insert into kavro.org values (4, 2, 'Ford', 10)",
                 "insert into kavro.org values (3, 1, 'Adams', 20)",
                 "create index kavro.org_mgr on kavro.org (mgr)",
                 "create table kavro.dept (id number, dname varchar2(10))",
                 "insert into kavro.dept values (10, 'Sales')",
                 "insert into kavro.dept values (20, 'Ops')",
                 "create table kavro.loop (id number, parent number)",
                 "insert into kavro.loop values (1, 2)",
                 "insert into kavro.loop values (2, 1)",
                 "insert into kavro.loop values (3, 2)",
             }) {
            db.execute(sql);
        }
    }

    OracleDb db;
};

TEST_F(Hierarchies, WalkTheTreeDepthFirstWithSiblingsInTheirOrder) {
    expectAnswers(
        db,
        {
            {"select name, level from kavro.org start with mgr is null "
             "connect by prior id = mgr order siblings by name",
             "King|1;Adams|2;Clark|3;Blake|2;Allen|3;Ford|3",
             "each row followed by its subtree; siblings by name"},
            {"select name from kavro.org start with mgr is null "
             "connect by mgr = prior id order siblings by name desc",
             "King;Blake;Ford;Allen;Adams;Clark", "PRIOR on the right; siblings descending"},
            {"select name from kavro.org start with id = 2 connect by prior id = mgr "
             "order siblings by id",
             "Blake;Ford;Allen", "a subtree from any row"},
            {"select name from kavro.org connect by prior id = mgr and level <= 1 "
             "order siblings by id",
             "King;Blake;Adams;Ford;Clark;Allen", "without START WITH every row is a root"},
            {"select count(*) from kavro.org connect by prior id = mgr", "14",
             "every row's subtree: 6 roots, 5 + 2 + 1 below King, 2 below Blake, 1 below Adams"},
            {"select name, level from kavro.org start with mgr is null "
             "connect by prior id = mgr order by level desc, name",
             "Allen|3;Clark|3;Ford|3;Adams|2;Blake|2;King|1", "ORDER BY sorts the tree's rows"},
            {"select level, count(*) from kavro.org start with mgr is null "
             "connect by prior id = mgr group by level order by level",
             "1|1;2|2;3|3", "grouped by level"},
        });
}

TEST_F(Hierarchies, PseudoColumnsAndOperatorsReadTheTree) {
    expectAnswers(
        db,
        {
            {"select sys_connect_by_path(name, '/') from kavro.org start with mgr is null "
             "connect by prior id = mgr order siblings by name",
             "/King;/King/Adams;/King/Adams/Clark;/King/Blake;/King/Blake/Allen;/King/Blake/Ford",
             "the path from the root"},
            {"select name, connect_by_root name root from kavro.org start with mgr = 1 "
             "connect by prior id = mgr order siblings by name",
             "Adams|Adams;Clark|Adams;Blake|Blake;Allen|Blake;Ford|Blake", "each row's root"},
            {"select name, connect_by_isleaf from kavro.org start with mgr is null "
             "connect by prior id = mgr order siblings by name",
             "King|0;Adams|0;Clark|1;Blake|0;Allen|1;Ford|1", "leaves have no child"},
            {"select name, prior name from kavro.org start with mgr is null "
             "connect by prior id = mgr order siblings by name",
             "King|<null>;Adams|King;Clark|Adams;Blake|King;Allen|Blake;Ford|Blake",
             "PRIOR in the select list: the parent's value"},
            {"select lpad(' ', 2 * (level - 1)) || name from kavro.org "
             "start with mgr is null connect by prior id = mgr order siblings by name",
             "King;  Adams;    Clark;  Blake;    Allen;    Ford", "the indented chart"},
            {"select sys_connect_by_path(id, 'x') from kavro.org where id = 5 "
             "start with mgr is null connect by prior id = mgr",
             "x1x3x5", "numbers in the path as text"},
            {"select sys_connect_by_path(name, 'a') from kavro.org start with mgr is null "
             "connect by prior id = mgr",
             "ORA-30004", "a value holds the separator"},
        });
}

TEST_F(Hierarchies, WhereFiltersAfterTheTreeJoinsComeBefore) {
    expectAnswers(
        db,
        {
            {"select name, level from kavro.org where name <> 'Blake' start with mgr is null "
             "connect by prior id = mgr order siblings by name",
             "King|1;Adams|2;Clark|3;Allen|3;Ford|3", "Blake is filtered out, not his subtree"},
            {"select name from kavro.org where level = 2 start with mgr is null "
             "connect by prior id = mgr order siblings by name",
             "Adams;Blake", "LEVEL in WHERE"},
            {"select e.name, d.dname from kavro.org e, kavro.dept d where e.dept = d.id "
             "and d.dname = 'Sales' start with e.mgr is null connect by prior e.id = e.mgr "
             "order siblings by e.name",
             "King|Sales;Blake|Sales;Ford|Sales",
             "the join condition before the tree; the filter on the joined rows after it"},
            {"select e.name, d.dname from kavro.org e join kavro.dept d on d.id = e.dept "
             "start with e.mgr is null connect by prior e.id = e.mgr order siblings by e.name",
             "King|Sales;Adams|Ops;Clark|Ops;Blake|Sales;Allen|Ops;Ford|Sales", "an ANSI join"},
            {"select name from kavro.org start with id = :root connect by prior id = mgr "
             "order siblings by name",
             "Adams;Clark", "a bind in START WITH"},
            {"select name from kavro.org start with name = 'Adams' "
             "connect by prior to_char(id) = mgr order siblings by name",
             "Adams;Clark", "text against a number in CONNECT BY compares as numbers"},
        },
        {{"root", Value(std::int64_t{3})}});
}

TEST_F(Hierarchies, ConnectByLevelGeneratesRows) {
    expectAnswers(
        db, {
                {"select level from dual connect by level <= 4", "1;2;3;4", "the row generator"},
                {"select count(*) from (select level n from dual connect by level <= 100)", "100",
                 "as an inline view"},
                {"select count(*) from kavro.dept connect by level <= 3", "14",
                 "two roots, each row the child of every row: 2 + 4 + 8"},
                {"select level from dual connect by level <= 2 union all select 9 from dual",
                 "1;2;9", "a member of a compound query"},
            });
}

TEST_F(Hierarchies, LoopsFailUnlessNocycle) {
    expectAnswers(
        db,
        {
            {"select id from kavro.loop start with id = 1 connect by prior id = parent",
             "ORA-01436", "2 is the child of 1 and its parent"},
            {"select id, level, connect_by_iscycle from kavro.loop start with id = 1 "
             "connect by nocycle prior id = parent order siblings by id",
             "1|1|0;2|2|1;3|3|0", "NOCYCLE ends the branch; the row whose child loops is marked"},
            {"select id, connect_by_isleaf from kavro.loop start with id = 1 "
             "connect by nocycle prior id = parent order siblings by id",
             "1|0;2|0;3|1", "the looping child does not make 2 a parent"},
            {"select count(*) from kavro.org start with mgr is null "
             "connect by nocycle prior id = mgr",
             "6", "no loop, the same tree"},
        });
}

TEST_F(Hierarchies, MisplacedOperatorsAreRefused) {
    expectAnswers(
        db,
        {
            {"select prior name from kavro.org", "ORA-00976", "PRIOR outside CONNECT BY"},
            {"select name from kavro.org order siblings by name", "ORA-30929",
             "ORDER SIBLINGS BY without CONNECT BY"},
            {"select name from kavro.org start with mgr is null", "ORA-00905", "START WITH alone"},
            {"select * from kavro.org start with mgr is null connect by prior id = mgr",
             "ORA-03001", "* beside CONNECT BY is not built"},
            {"select name from kavro.org start with mgr is null connect by prior id = mgr "
             "and connect_by_isleaf = 0",
             "ORA-00976", "CONNECT_BY_ISLEAF inside CONNECT BY"},
        });
}

}  // namespace
}  // namespace kavro::test
