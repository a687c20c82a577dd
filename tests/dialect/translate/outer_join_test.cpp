// Oracle's (+) outer joins, rewritten as LEFT JOINs: the rows Oracle keeps, and Oracle's errors
// for what it forbids.
#include <gtest/gtest.h>

#include "oracle_db.h"

namespace kavro::test {
namespace {

// a -> b -> c: a 1 has b and c, a 2 has b without c, a 3 has no b.
class OuterJoins : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* sql : {
                 "create table kavro.a (id number, b_id number, kind varchar2(1))",
                 "create table kavro.b (id number, c_id number, flag number, name varchar2(10))",
                 "create table kavro.c (id number, name varchar2(10))",
                 "insert into kavro.a values (1, 10, 'x')",
                 "insert into kavro.a values (2, 20, 'x')",
                 "insert into kavro.a values (3, 30, 'y')",
                 "insert into kavro.b values (10, 100, 1, 'b10')",
                 "insert into kavro.b values (20, 200, 0, 'b20')",
                 "insert into kavro.c values (100, 'c100')",
             }) {
            db.execute(sql);
        }
    }

    // Rows as "a|b|c" texts, Null as "-".
    std::vector<std::string> rows(const std::string& sql) {
        std::vector<std::string> out;
        for (const auto& row : db.query(sql).rows) {
            std::string line;
            for (const Value& v : row) {
                line += line.empty() ? "" : "|";
                line += v.isNull()      ? "-"
                        : v.isInteger() ? std::to_string(v.asInteger())
                        : v.isText()    ? v.asText()
                                        : std::to_string(v.asFloat());
            }
            out.push_back(line);
        }
        return out;
    }

    std::string errorOf(const std::string& sql) {
        try {
            db.translate(sql);
            return "";
        } catch (const engine::Error& e) {
            return std::string(e.what()).substr(0, 9);
        }
    }

    OracleDb db;
};

TEST_F(OuterJoins, ChainsKeepRowsWhateverTheOrderOfFromAndWhere) {
    const std::vector<std::string> expected = {"1|b10|c100", "2|b20|-", "3|-|-"};
    const char* statements[] = {
        "select a.id, b.name, c.name from kavro.a a, kavro.b b, kavro.c c "
        "where a.b_id = b.id(+) and b.c_id = c.id(+) order by a.id",
        // Joined tables written first, conditions in the other order.
        "select a.id, b.name, c.name from kavro.c c, kavro.b b, kavro.a a "
        "where b.c_id = c.id (+) and a.b_id = b.id (+) order by a.id",
        // (+) on the left-hand side, nested AND.
        "select a.id, b.name, c.name from kavro.a, kavro.b b, kavro.c c "
        "where (b.id(+) = a.b_id and c.id(+) = b.c_id) order by a.id",
    };
    for (const char* sql : statements) {
        EXPECT_EQ(rows(sql), expected) << sql;
    }
}

TEST_F(OuterJoins, ConditionsOnConstantsJoinInsteadOfFiltering) {
    EXPECT_EQ(rows("select a.id, b.name from kavro.a a, kavro.b b "
                   "where a.b_id = b.id(+) and b.flag(+) = 1 order by a.id"),
              (std::vector<std::string>{"1|b10", "2|-", "3|-"}));
    // Without (+) the same condition filters after the join, as in Oracle.
    EXPECT_EQ(rows("select a.id, b.name from kavro.a a, kavro.b b "
                   "where a.b_id = b.id(+) and b.flag = 1 order by a.id"),
              (std::vector<std::string>{"1|b10"}));
}

TEST_F(OuterJoins, InnerConditionsAndParametersStayInWhere) {
    EXPECT_EQ(rows("select a.id, b.name from kavro.a a, kavro.b b "
                   "where a.kind = 'y' and a.b_id = b.id(+)"),
              (std::vector<std::string>{"3|-"}));
    const auto t = db.translate(
        "select a.id from kavro.a a, kavro.b b where b.flag(+) = :f and a.id = :id "
        "and a.b_id = b.id(+)");
    EXPECT_EQ(t.parameters, (std::vector<std::string>{"F", "ID"}));
    const Rows r = db.query(
        "select a.id, b.name from kavro.a a, kavro.b b where b.flag(+) = :f and a.id = :id "
        "and a.b_id = b.id(+)",
        {{"f", 0}, {"id", 2}});
    EXPECT_EQ(r.rows.at(0), (std::vector<Value>{Value(2), Value("b20")}));
}

TEST_F(OuterJoins, SubqueriesAreRewrittenOnTheirOwn) {
    EXPECT_EQ(rows("select x.id, x.bname, (select count(*) from kavro.b b2, kavro.c c2 "
                   "where b2.c_id = c2.id(+) and c2.id is null) orphans "
                   "from (select a.id, b.name bname from kavro.a a, kavro.b b "
                   "where a.b_id = b.id(+)) x order by x.id"),
              (std::vector<std::string>{"1|b10|1", "2|b20|1", "3|-|1"}));
}

TEST_F(OuterJoins, WhatOracleForbidsIsAnError) {
    const std::pair<const char*, const char*> cases[] = {
        {"select 1 from kavro.a a, kavro.b b where a.b_id = b.id(+) or a.id = 1", "ORA-01719"},
        {"select 1 from kavro.a a, kavro.b b where a.b_id = b.id(+) and b.flag(+) in (1, 2)",
         "ORA-01719"},
        {"select 1 from kavro.a a, kavro.b b where a.b_id(+) = b.id(+)", "ORA-01468"},
        {"select 1 from kavro.a a, kavro.b b where a.b_id = b.id(+) and b.id = a.b_id(+)",
         "ORA-01416"},
        {"select 1 from kavro.a a join kavro.b b on a.b_id = b.id, kavro.c c "
         "where b.c_id = c.id(+)",
         "ORA-25156"},
        {"select b.name(+) from kavro.a a, kavro.b b where a.b_id = b.id", "ORA-30563"},
        // ID is a column of both tables.
        {"select 1 from kavro.a a, kavro.b b where a.b_id = id(+)", "ORA-00918"},
        {"select 1 from kavro.a a, kavro.b b where a.b_id = z.id(+)", "ORA-00904"},
    };
    for (const auto& [sql, code] : cases) {
        EXPECT_EQ(errorOf(sql), code) << sql;
    }
}

}  // namespace
}  // namespace kavro::test
