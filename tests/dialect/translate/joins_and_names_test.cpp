// (+) joins as Oracle reads them: SELECT * in the FROM clause's order, columns written without
// their table placed by the tables' columns, Oracle's refusals; and routine calls by name
// (p => v). Each case a statement, Oracle's answer and why.
#include <gtest/gtest.h>

#include "case_table.h"

namespace kavro::test {
namespace {

// a -> b -> c: a 1 has b and c, a 2 has b without c, a 3 has no b. Only B has C_ID and FLAG;
// A and B both have ID.
class JoinsAndNames : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* sql : {
                 "create table kavro.a (id number, b_id number, kind varchar2(1))",
                 "create table kavro.b (id number, c_id number, flag number, name varchar2(10))",
                 "create table kavro.c (cid number, label varchar2(10))",
                 "insert into kavro.a values (1, 10, 'x')",
                 "insert into kavro.a values (2, 20, 'x')",
                 "insert into kavro.a values (3, 30, 'y')",
                 "insert into kavro.b values (10, 100, 1, 'b10')",
                 "insert into kavro.b values (20, 200, 0, 'b20')",
                 "insert into kavro.c values (100, 'c100')",
             }) {
            db.execute(sql);
        }
        db.defineRoutine("KAVRO.PKG_TEXT.JOIN_PAIR",
                         [](const std::vector<Value>& args) {
                             return Value(args.at(0).asText() + "-" + args.at(1).asText());
                         },
                         {"P_FIRST", "P_SECOND"});
        db.defineRoutine("KAVRO.PKG_TEXT.REMEMBER",
                         [this](const std::vector<Value>& args) {
                             remembered.push_back(args.at(0).asText() + "/" + args.at(1).asText());
                             return Value();
                         },
                         {"P_KEY", "P_VALUE"});
    }

    OracleDb db;
    std::vector<std::string> remembered;
};

TEST_F(JoinsAndNames, SelectStarListsColumnsInTheFromClausesOrder) {
    // B is outer-joined, so it is joined after A, but its columns still come first.
    const Rows r =
        db.query("select * from kavro.b b, kavro.a a where a.b_id = b.id(+) and a.id = 1");
    EXPECT_EQ(r.columns,
              (std::vector<std::string>{"ID", "C_ID", "FLAG", "NAME", "ID", "B_ID", "KIND"}));
    EXPECT_EQ(answerOf(db,
                       "select * from kavro.b b, kavro.a a where a.b_id = b.id(+) "
                       "order by a.id"),
              "10|100|1|b10|1|10|x;20|200|0|b20|2|20|x;<null>|<null>|<null>|<null>|3|30|y");
    expectAnswers(
        db, {
                {"select * from kavro.c, kavro.b, kavro.a where a.b_id = b.id(+) and "
                 "b.c_id = c.cid(+) and a.id = 3",
                 "<null>|<null>|<null>|<null>|<null>|<null>|3|30|y",
                 "tables without aliases keep their places too"},
                {"select * from (select label from kavro.c) , kavro.b b where b.c_id = cid(+) "
                 "order by b.id",
                 "ORA-00904", "CID is not a column the inline view offers"},
                {"select * from (select cid, label from kavro.c), kavro.b b "
                 "where b.c_id = cid(+) order by b.id",
                 "100|c100|10|100|1|b10;<null>|<null>|20|200|0|b20",
                 "an unnamed inline view first, its columns first"},
            });
}

TEST_F(JoinsAndNames, ColumnsWithoutTheirTableBelongToTheOneTableThatHasThem) {
    expectAnswers(
        db, {
                {"select a.id, b.name from kavro.a a, kavro.b b where b_id = b.id(+) order by a.id",
                 "1|b10;2|b20;3|<null>", "B_ID is A's only"},
                {"select a.id, b.name from kavro.a a, kavro.b b where a.b_id = b.id(+) and "
                 "flag(+) = 1 order by a.id",
                 "1|b10;2|<null>;3|<null>", "a marked FLAG is B's, the only table with it"},
                {"select a.id, c.label from kavro.c c, kavro.b b, kavro.a a "
                 "where c_id = c.cid(+) and a.b_id = b.id(+) order by a.id",
                 "1|c100;2|<null>;3|<null>",
                 "C_ID is B's: C joins after B although both are written the other way round"},
                {"select a.id from kavro.a a, kavro.b b where a.b_id = id(+)", "ORA-00918",
                 "ID is a column of A and of B"},
                {"select a.id from kavro.a a, kavro.b b where a.b_id = nope(+)", "ORA-00904",
                 "no table has NOPE"},
                {"select x.id, b.name from (select id, b_id bid from kavro.a) x, kavro.b b "
                 "where bid = b.id(+) order by x.id",
                 "1|b10;2|b20;3|<null>", "an inline view's column by its alias"},
                {"select a.id from kavro.a a, kavro.b b where a.b_id = b.id(+) and "
                 "b.flag(+) = (select 1 from dual)",
                 "ORA-01799", "a column may not be outer-joined to a subquery"},
            });
}

TEST_F(JoinsAndNames, AColumnAnInlineViewGivesTwiceIsAmbiguous) {
    expectAnswers(
        db, {
                {"select * from (select a.id, b.id from kavro.a a, kavro.b b where a.b_id = b.id)",
                 "ORA-00918", "* would name ID twice"},
                {"select id from (select 1 id, 2 id from dual)", "ORA-00918", "ID by name"},
                {"select v.id from (select 1 id, 2 id from dual) v", "ORA-00918",
                 "ID by the view's name"},
                {"select v.* from (select 1 id, 2 id from dual) v", "ORA-00918", "v.*"},
                {"select count(*) from (select 1 id, 2 id from dual)", "1",
                 "never read by name: no ambiguity"},
                {"select x.n from (select 1 id, 2 n from dual) x, (select 3 id from dual) y", "2",
                 "ID is in two views but only N is read"},
            });
}

TEST_F(JoinsAndNames, RoutinesTakeArgumentsByName) {
    expectAnswers(
        db, {
                {"select kavro.pkg_text.join_pair(p_second => 'y', p_first => 'x') from dual",
                 "x-y", "by name, in any order"},
                {"select kavro.pkg_text.join_pair('x', p_second => 'y') from dual", "x-y",
                 "by position, then by name"},
                {"select kavro.pkg_text.join_pair(p_first => 'x') from dual", "ORA-06553",
                 "PLS-00306: P_SECOND has no value"},
                {"select kavro.pkg_text.join_pair(p_first => 'x', p_first => 'y') from dual",
                 "ORA-06553", "PLS-00703: a name given twice"},
                {"select kavro.pkg_text.join_pair(p_third => 'x', p_second => 'y') from dual",
                 "ORA-06553", "PLS-00306: the routine has no P_THIRD"},
                {"select kavro.pkg_text.join_pair('x', 'y', p_first => 'z') from dual", "ORA-06553",
                 "P_FIRST has its value by position already"},
                {"select kavro.pkg_text.join_pair(p_first => 'x', 'y') from dual", "ORA-06553",
                 "PLS-312: a position after a name"},
                {"select upper(x => 'a') from dual", "ORA-00907",
                 "Oracle's built-ins take their arguments by position"},
            });
    db.execute("BEGIN kavro.pkg_text.remember(p_value => :v, p_key => 'k'); END;",
               {{"v", Value("one")}});
    EXPECT_EQ(remembered, (std::vector<std::string>{"k/one"}));
    EXPECT_EQ(answerOf(db, "BEGIN kavro.pkg_text.remember(p_key => 'k'); END;"), "ORA-06550");
}

}  // namespace
}  // namespace kavro::test
