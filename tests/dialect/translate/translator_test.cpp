// What the translator makes of Oracle's SQL: names and headings as Oracle reports them,
// parameters, statement kinds, and a clear ORA error for everything it cannot take.
#include <gtest/gtest.h>

#include "oracle_db.h"

namespace kavro::test {
namespace {

using engine::dialect::StatementKind;

class Translator : public testing::Test {
  protected:
    void SetUp() override {
        db.execute(
            "create table kavro_ven.item (id number(6) not null, Name varchar2(30), "
            "\"Mixed\" varchar2(10), price number(10,2))");
        db.execute("insert into kavro_ven.item values (1, 'bolt', 'a', 2.5)");
        db.execute("insert into kavro_ven.item values (2, 'nut', null, 0.5)");
        db.execute("insert into kavro_ven.item (id, name) values (3, null)");
        db.defineRoutine("KAVRO.PKG.TWICE", [](const std::vector<Value>& a) {
            return Value(a.at(0).asInteger() * 2);
        });
    }

    std::string errorOf(std::string_view sql) {
        try {
            db.translate(sql);
            return "";
        } catch (const engine::Error& e) {
            return e.what();
        }
    }

    OracleDb db;
};

TEST_F(Translator, ColumnNamesFollowOraclesRules) {
    struct Case {
        const char* sql;
        std::vector<std::string> columns;
    };
    const Case cases[] = {
        {"select id, name, \"Mixed\" from kavro_ven.item", {"ID", "NAME", "Mixed"}},
        {"select id Code, name \"Label\" from kavro_ven.item", {"CODE", "Label"}},
        {"select i.* from kavro_ven.item i", {"ID", "NAME", "Mixed", "PRICE"}},
        {"select * from (select id, price p from kavro_ven.item)", {"ID", "P"}},
        {"select count(*), count(distinct name), max(price) + 1 from kavro_ven.item",
         {"COUNT(*)", "COUNT(DISTINCTNAME)", "MAX(PRICE)+1"}},
        {"select 'abc', 1.50, :x, nvl(name, '-') || 'z' from kavro_ven.item",
         {"'ABC'", "1.50", ":X", "NVL(NAME,'-')||'Z'"}},
        {"select kavro.pkg.twice(id) from kavro_ven.item", {"KAVRO.PKG.TWICE(ID)"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(db.query(c.sql, {{"x", 1}}).columns, c.columns) << c.sql;
    }
}

TEST_F(Translator, EmptyTextIsNullAndDivisionIsDecimal) {
    EXPECT_EQ(db.query("select count(*) from kavro_ven.item where name = ''").rows[0][0], Value(0));
    EXPECT_EQ(db.query("select count(*) from kavro_ven.item where name is null").rows[0][0],
              Value(1));
    EXPECT_EQ(db.query("select id from kavro_ven.item where id / 2 = 0.5").rows.at(0)[0], Value(1));
}

TEST_F(Translator, NullsSortAsOracleSortsThem) {
    const Rows up = db.query("select id from kavro_ven.item order by name");
    EXPECT_EQ(up.rows.back()[0], Value(3));
    const Rows down = db.query("select id from kavro_ven.item order by name desc");
    EXPECT_EQ(down.rows.front()[0], Value(3));
    const Rows explicitFirst = db.query("select id from kavro_ven.item order by name nulls first");
    EXPECT_EQ(explicitFirst.rows.front()[0], Value(3));
}

TEST_F(Translator, ParametersAreNumberedByFirstAppearance) {
    const auto t = db.translate(
        "select :b, ':a in text', /* :c */ :A, :b -- :d\n from kavro_ven.item where id = :a");
    EXPECT_EQ(t.parameters, (std::vector<std::string>{"B", "A"}));
    const Rows r = db.query("select :b, :a, :B from dual", {{"a", 1}, {"B", 2}});
    EXPECT_EQ(r.rows[0], (std::vector<Value>{Value(2), Value(1), Value(2)}));
    EXPECT_EQ(db.translate("select 1 from dual where 1 = :1").parameters,
              std::vector<std::string>{"1"});
}

TEST_F(Translator, StatementKindsAndDeleteWithoutFrom) {
    EXPECT_EQ(db.translate("with x as (select 1 a from dual) select a from x").kind,
              StatementKind::Query);
    EXPECT_EQ(db.translate("update kavro_ven.item set price = 1;").kind, StatementKind::Dml);
    EXPECT_EQ(db.translate("commit").kind, StatementKind::Transaction);
    EXPECT_EQ(db.translate("ROLLBACK WORK").kind, StatementKind::Transaction);
    EXPECT_EQ(db.translate("drop table kavro_ven.item cascade constraints").kind,
              StatementKind::Ddl);

    db.execute("delete kavro_ven.item i where i.id = 2");
    db.execute("update kavro_ven.item t set t.price = price * 2, name = upper(name) where id = 1");
    const Rows r = db.query("select id, name, price from kavro_ven.item order by id");
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0][1], Value("BOLT"));
    EXPECT_EQ(r.rows[0][2], Value(5));  // NUMBER keeps a whole value whole
}

TEST_F(Translator, SchemaQualifiedDdlAndViews) {
    db.execute("create index kavro_ven.ix_item_name on kavro_ven.item (name)");
    db.execute("alter table kavro_ven.item add (stock number(8) default 0)");
    db.execute(
        "create view kavro_ven.cheap_item as "
        "select i.id, nvl(i.name, '?') || '!' label from kavro_ven.item i "
        "where i.price < 1");
    const Rows r = db.query("select * from kavro_ven.cheap_item");
    EXPECT_EQ(r.columns, (std::vector<std::string>{"ID", "LABEL"}));
    EXPECT_EQ(r.rows.at(0)[1], Value("nut!"));
    EXPECT_EQ(db.query("select stock from kavro_ven.item where id = 1").rows[0][0], Value(0));
}

// A column's DEFAULT and a CHECK condition are expressions like any other: the same rules hold in
// them as in a query.
TEST_F(Translator, DefaultsAndChecksFollowTheQueryRules) {
    db.execute(
        "create table kavro.tdef (id number, half number default (1/2), "
        "made date default sysdate not null, who varchar2(30) default user, "
        "twice number default kavro.pkg.twice(4), "
        "qty number constraint qty_positive check (qty / 2 > 0.25))");
    db.execute("insert into kavro.tdef (id, qty) values (1, 1)");
    const Rows r = db.query("select half, who, twice, made from kavro.tdef");
    EXPECT_EQ(r.rows.at(0)[0], Value(0.5));
    EXPECT_EQ(r.rows.at(0)[1], Value("KAVRO_DEMO"));
    EXPECT_EQ(r.rows.at(0)[2], Value(8));
    EXPECT_FALSE(r.rows.at(0)[3].isNull());
    // 1/2 is 0.5 in the check too: 0.5 > 0.25 was taken, 0.5/2 is not.
    EXPECT_NE(db.errorOf("insert into kavro.tdef (id, qty) values (2, 0.5)"), "");
    db.execute("alter table kavro.tdef add (negative number default -1)");
    EXPECT_EQ(db.query("select negative from kavro.tdef").rows.at(0)[0], Value(-1));

    struct Case {
        const char* sql;
        const char* error;
    };
    const Case refused[] = {
        {"create table kavro.bad1 (a number default :x)",
         "ORA-01027: bind variables not allowed for data definition operations"},
        {"create table kavro.bad2 (a number check (a > 0 b))", "ORA-00907"},
        {"create table kavro.bad3 (a number default)", "ORA-00936"},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(errorOf(c.sql).rfind(c.error, 0), 0u) << c.sql << " -> " << errorOf(c.sql);
    }
}

// A global temporary table is a virtual table of the engine's module: the ON COMMIT clause first,
// then the definitions as an ordinary table's.
TEST_F(Translator, GlobalTemporaryTablesBecomeTheEnginesVirtualTables) {
    struct Case {
        const char* sql;
        const char* translated;
    };
    const Case cases[] = {
        {"create global temporary table kavro.t (id number(4) not null, "
         "constraint pk_t primary key (id)) on commit preserve rows",
         "CREATE VIRTUAL TABLE \"KAVRO\".\"T\" USING KAVRO_GLOBAL_TEMPORARY(ON COMMIT PRESERVE "
         "ROWS, ID NUMBER (4) NOT NULL, CONSTRAINT PK_T PRIMARY KEY (ID))"},
        {"CREATE GLOBAL TEMPORARY TABLE kavro.t (x varchar2(5) check (x <> 'a')) "
         "ON COMMIT DELETE ROWS",
         "CREATE VIRTUAL TABLE \"KAVRO\".\"T\" USING KAVRO_GLOBAL_TEMPORARY(ON COMMIT DELETE ROWS, "
         "X VARCHAR2 (5) CHECK (\"X\" <> 'a'))"},
        // Oracle's default.
        {"create global temporary table t (x number)",
         "CREATE VIRTUAL TABLE \"T\" USING KAVRO_GLOBAL_TEMPORARY(ON COMMIT DELETE ROWS, X "
         "NUMBER)"},
    };
    for (const Case& c : cases) {
        const auto t = db.translate(c.sql);
        EXPECT_EQ(t.kind, StatementKind::Ddl);
        EXPECT_EQ(t.sql, c.translated) << c.sql;
    }
    const Case refused[] = {
        {"create global temporary table kavro.t on commit preserve rows", "ORA-14451"},
        {"create global temporary table kavro.t as select 1 x from dual", "ORA-14451"},
        {"create global temporary table kavro.t (x number) on commit keep rows", "ORA-00905"},
        {"create global temporary table on commit preserve rows", "ORA-00903"},
        {"create global temporary table kavro.t (x number default :v)", "ORA-01027"},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(errorOf(c.sql).rfind(c.translated, 0), 0u) << c.sql << " -> " << errorOf(c.sql);
    }
}

TEST_F(Translator, RoutinesAreCalledByTheirSchemaQualifiedNames) {
    const Rows r = db.query(
        "select Kavro.Pkg.Twice(i.id) d, kavro.pkg.twice(2) from kavro_ven.item i where id = 3");
    EXPECT_EQ(r.rows.at(0), (std::vector<Value>{Value(6), Value(4)}));
    EXPECT_EQ(errorOf("select kavro.nope(1) from dual"),
              "ORA-00904: \"KAVRO\".\"NOPE\": invalid identifier");
    // A table's alias wins over a routine of the same name.
    db.execute("create table kavro.pkg (twice number)");
    db.execute("insert into kavro.pkg values (42)");
    EXPECT_EQ(db.query("select pkg.twice from kavro.pkg").rows.at(0)[0], Value(42));
}

TEST_F(Translator, MalformedInputGivesOraErrors) {
    struct Case {
        std::string sql;
        const char* code;
    };
    const Case cases[] = {
        {"select 'abc from dual", "ORA-01756"},
        {"select q'[abc from dual", "ORA-01756"},
        {"select \"abc from dual", "ORA-01740"},
        {"select \"\" from dual", "ORA-01741"},
        {"select 1 from dual /* open", "ORA-01742"},
        {"select 1 from dual where 1 = @a", "ORA-00911"},
        {"select 1 from dual where 1 = ?", "ORA-00911"},
        {std::string("select 1\0 from dual", 19), "ORA-00911"},
        {"select \xff from dual", "ORA-29275"},
        {"select \xc3 from dual", "ORA-29275"},
        {"select " + std::string(200, 'a') + " from dual", "ORA-00972"},
        {"", "ORA-00900"},
        {"  -- nothing but a comment", "ORA-00900"},
        {"hello world", "ORA-00900"},
        {"merge into t using u on (1 = 1)", "ORA-00905"},
        {"create sequence s increment by 0", "ORA-04002"},
        {"set transaction read only", "ORA-00900"},
        {"select 1 from dual garbage more", "ORA-00933"},
        {"select 1 from dual; select 2 from dual", "ORA-00933"},
        {"select 1 from dual for update skip locked", "ORA-03001"},
        {"select x from t where a = 1 ::b", "ORA-00933"},
        {"select from dual", "ORA-00936"},
        {"select 'a' || from dual", "ORA-00936"},
        {"select * from t where", "ORA-00936"},
        {"select 1", "ORA-00923"},
        {"select (1 from dual", "ORA-00907"},
        {"select a from", "ORA-00903"},
        {"select case when 1 = 1 then 2 from dual", "ORA-00905"},
        {"select count(*) from t group x", "ORA-00924"},
        {"insert into t (a) 1", "ORA-00926"},
        {"insert into t (a) (1)", "ORA-00928"},
        {"update t x = 1", "ORA-00971"},
        {"select " + std::string(300, '(') + "1" + std::string(300, ')') + " from dual",
         "ORA-00900"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errorOf(c.sql).substr(0, 9), c.code) << c.sql;
    }
}

TEST_F(Translator, FunctionsNamedLikeSqliteKeywordsStayFunctionCalls) {
    // REPLACE is a keyword to SQLite: the call still reaches Oracle's REPLACE, which counts its
    // arguments.
    EXPECT_EQ(db.errorOf("select replace(1) from dual").substr(0, 9), "ORA-00909");
    // Names that are no Oracle function are unknown names, never a syntax error of SQLite's.
    for (const char* name : {"inner", "left", "glob", "if"}) {
        const std::string message = db.errorOf("select " + std::string(name) + "(1) from dual");
        EXPECT_EQ(message.substr(0, 9), "ORA-00904") << message;
    }
}

TEST_F(Translator, SysdateAndDatesGetColumnHints) {
    const auto t = db.translate(
        "select sysdate, id, to_date('2024-01-01', 'YYYY-MM-DD') d, "
        "i.* from kavro_ven.item i");
    ASSERT_EQ(t.columnHints.size(), 3u);
    EXPECT_EQ(t.columnHints[0], engine::FieldType::DateTime);
    EXPECT_FALSE(t.columnHints[1].has_value());
    EXPECT_EQ(t.columnHints[2], engine::FieldType::DateTime);
    EXPECT_EQ(db.query("select date '2024-02-29' from dual").rows[0][0],
              Value("2024-02-29 00:00:00"));
}

}  // namespace
}  // namespace kavro::test
