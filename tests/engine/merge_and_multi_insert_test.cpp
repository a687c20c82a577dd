// Writes that take several tables or branches at once: MERGE and INSERT ALL / INSERT FIRST. Each
// case is the statement, Oracle's answer (the rows it reports and what the tables then hold, or
// its error) and why, run on a real engine connection from the same starting rows.
#include "engine_fixture.h"

namespace kavro::engine_tests {
namespace {

// Reads a numeric field as a double whether the engine returned an integer or a float, so a test
// can compare a count with a plain int literal: a count of 16 gives 16.0 either way.
double number(const Value& v) {
    return v.isInteger() ? static_cast<double>(v.asInteger()) : v.asFloat();
}

// One write statement and the single string its outcome must equal. The why text is printed beside
// the SQL only when the comparison fails, and params, empty unless given, are bound by name before
// the statement runs.
struct WriteCase {
    std::string sql;
    // "n rows" then " | " and the tables as `contents` shows them; or the ORA code.
    std::string expected;
    const char* why;
    Params params = {};
};

// Renders one field for contents(): Null as "-", text unchanged, and any number through
// std::to_string with trailing zeros and a bare point removed, so 25 reads "25" and 0.5 reads
// "0.5".
std::string shown(const Value& v) {
    if (v.isNull()) {
        return "-";
    }
    if (v.isText()) {
        return v.asText();
    }
    const double d = v.isFloat() ? v.asFloat() : static_cast<double>(v.asInteger());
    std::string out = std::to_string(d);
    // std::to_string always prints six decimals, so 25 gives "25.000000". The last character that
    // is not '0' is the '5', and erasing after it leaves "25". For 0 that character is the point
    // itself, which leaves "0." for the next step.
    out.erase(out.find_last_not_of('0') + 1);
    // A whole number now ends with the point, which is dropped: "0." becomes "0".
    if (out.back() == '.') {
        out.pop_back();
    }
    return out;
}

// Base fixture for the write tests. A subclass supplies the starting rows and the tables to show.
// outcome() turns each case into one string to compare: the affected-row count with the table
// contents, or an error code.
class WriteCases : public EngineTest {
  protected:
    // The rows each case starts from; tables() lists what the case's answer shows.
    virtual void reset() = 0;
    // The order here is the order of contents(): the first table's rows come first, and each later
    // table follows after " / ".
    virtual std::vector<std::string> tables() const = 0;

    // Builds the text the expectations hold: fields are joined by ':', rows by ';' and tables by "
    // / ". An empty table adds nothing, which is why an answer such as "1 rows | 1:d / " ends with
    // the separator.
    std::string contents() {
        std::string out;
        for (const std::string& table : tables()) {
            out += table == tables().front() ? "" : " / ";
            std::string rowsText;
            // Ordering by the first two columns makes the text independent of the order in which
            // the engine wrote the rows, and every shown table has at least two columns. Nulls
            // come last, as the "-:e" at the end of an expected small table shows.
            for (const Row& row : query("select * from " + table + " order by 1, 2")) {
                rowsText += rowsText.empty() ? "" : ";";
                for (std::size_t i = 0; i < row.size(); ++i) {
                    rowsText += (i ? ":" : "") + shown(row[i]);
                }
            }
            out += rowsText;
        }
        return out;
    }

    // Starts from reset(), snapshots the tables, then prepares, binds and executes the case's
    // statement. Success yields the affected-row count and the new contents. An engine::Error
    // yields its code, after checking that the tables are exactly as they were before. Other
    // exceptions are not caught here.
    std::string outcome(const WriteCase& c) {
        reset();
        // Taken after reset() so that the failure check compares with this case's starting rows,
        // not with whatever an earlier case left behind.
        const std::string before = contents();
        try {
            // Built inside the try, so a statement that fails to parse (no ON, a branch given
            // twice) also becomes an error code instead of escaping the test.
            engine::Cursor cursor(db(), c.sql);
            for (const auto& [name, value] : c.params) {
                cursor.bind(name, value);
            }
            cursor.execute();
            // For a PL/SQL block the expectations hold "0 rows", whatever the block's statements
            // wrote.
            return std::to_string(cursor.rowsAffected()) + " rows | " + contents();
        } catch (const engine::Error& e) {
            // A failed statement leaves nothing of its work behind.
            EXPECT_EQ(contents(), before) << c.sql;
            // Sixteen bytes fit "ORA-", five digits and the terminator. %05d pads the number, so
            // code 1722 becomes "ORA-01722".
            char code[16];
            std::snprintf(code, sizeof code, "ORA-%05d", e.code());
            return code;
        }
    }

    // Uses EXPECT rather than ASSERT, so one wrong case does not hide the rest. Each case starts
    // again from reset(), so the order of the cases does not change their answers.
    void expectOutcomes(const std::vector<WriteCase>& cases) {
        for (const WriteCase& c : cases) {
            EXPECT_EQ(outcome(c), c.expected) << c.sql << "  (" << c.why << ")";
        }
    }
};

// stock: 1 holds 10, 2 holds 20. moves: 2 brings 5, 3 brings 7.
class Merge : public WriteCases {
  protected:
    // The tables are created once per test and filled by reset(). The primary key on stock.id is
    // what makes the ORA-00001 case fail.
    Merge() {
        exec(
            "create table kavro.stock (id number(5) primary key, qty number(5), note "
            "varchar2(5))");
        exec("create table kavro.moves (id number(5), qty number(5))");
    }
    // Deletes before inserting, so every case starts from the same two stock rows and two move
    // rows, whatever the previous case merged.
    void reset() override {
        exec("delete from kavro.stock");
        exec("delete from kavro.moves");
        exec("insert into kavro.stock values (1, 10, 'a')");
        exec("insert into kavro.stock values (2, 20, 'b')");
        exec("insert into kavro.moves values (2, 5)");
        exec("insert into kavro.moves values (3, 7)");
    }
    // Only the target is shown. moves is the source, and it appears in no expected answer.
    std::vector<std::string> tables() const override { return {"kavro.stock"}; }
};

// First case traced: row 1 has no source row and stays at 10. Move 2 matches and sets 20 + 5 = 25.
// Move 3 matches nothing, so it is inserted with qty 7 and a Null note, shown as "3:7:-".
TEST_F(Merge, UpdatesTheMatchedRowsAndInsertsTheOthers) {
    expectOutcomes({
        {"merge into kavro.stock s using kavro.moves m on (s.id = m.id) when matched then update "
         "set s.qty = s.qty + m.qty when not matched then insert (id, qty) values (m.id, m.qty)",
         "2 rows | 1:10:a;2:25:b;3:7:-", "one row updated, one inserted"},
        {"merge into kavro.stock s using kavro.moves m on (s.id = m.id) when not matched then "
         "insert (id, qty) values (m.id, m.qty) when matched then update set qty = m.qty",
         "2 rows | 1:10:a;2:5:b;3:7:-", "the branches in the other order; unqualified target"},
        {"merge into kavro.stock using kavro.moves on (stock.id = moves.id) when matched then "
         "update set qty = moves.qty",
         "1 rows | 1:10:a;2:5:b", "no aliases, no insert branch"},
        {"merge into kavro.stock s using kavro.moves m on (s.id = m.id) when not matched then "
         "insert values (m.id, m.qty * 2, 'new')",
         "1 rows | 1:10:a;2:20:b;3:14:new", "no update branch, every column"},
        {"merge into kavro.stock s using (select 9 id, 1 qty from dual) m on (s.id = m.id) when "
         "matched then update set qty = 0",
         "0 rows | 1:10:a;2:20:b", "no row matched and nothing to insert"},
    });
}

// First case traced: row 2 matches, but its old qty of 20 fails qty > 50, so nothing is updated.
// Move 3 is unmatched and 7 > 5, so it is inserted, making one row in all.
TEST_F(Merge, TheBranchesWhereClausesChooseTheirRows) {
    expectOutcomes({
        {"merge into kavro.stock s using kavro.moves m on (s.id = m.id) when matched then update "
         "set qty = m.qty where s.qty > 50 when not matched then insert (id, qty) values (m.id, "
         "m.qty) where m.qty > 5",
         "1 rows | 1:10:a;2:20:b;3:7:-", "the update's condition reads the target's old values"},
        {"merge into kavro.stock s using kavro.moves m on (s.id = m.id) when not matched then "
         "insert (id, qty) values (m.id, m.qty) where m.qty > 7",
         "0 rows | 1:10:a;2:20:b", "nothing passes the insert's condition"},
        // DELETE WHERE sees the updated values, and only rows the update touched.
        {"merge into kavro.stock s using (select id, 20 qty from kavro.stock) m on (s.id = m.id) "
         "when matched then update set s.qty = s.qty - m.qty where s.id = 2 delete where s.qty "
         "<= 0",
         "1 rows | 1:10:a", "row 2 updated to 0 then deleted; counted as merged"},
        {"merge into kavro.stock s using (select id, 20 qty from kavro.stock) m on (s.id = m.id) "
         "when matched then update set s.note = 'x' where s.id = 1 delete where s.qty >= 10",
         "1 rows | 2:20:b", "row 2 would qualify for the delete but was not updated"},
    });
}

// First case traced: the sum is 10 + 20 = 30 before anything changes. Row 1 is set to 30 and id 5
// is inserted with 30, not the 50 that a second read after the update would give. Second case: the
// source is ids 2 and 3 with qtys 10 and 20, so id 2 takes 10 and id 3 is inserted with 20.
TEST_F(Merge, ReadsItsSourceOnce) {
    // The source sums the target before the merge: the update does not change what the insert
    // takes from it.
    expectOutcomes({
        {"merge into kavro.stock s using (select 1 id, (select sum(qty) from kavro.stock) total "
         "from dual union all select 5, (select sum(qty) from kavro.stock) from dual) m on (s.id "
         "= m.id) when matched then update set qty = m.total when not matched then insert (id, "
         "qty) values (m.id, m.total)",
         "2 rows | 1:30:a;2:20:b;5:30:-", "the sum as it was before"},
        {"merge into kavro.stock s using (select id + 1 id, qty from kavro.stock) m on (s.id = "
         "m.id) when matched then update set qty = m.qty when not matched then insert (id, qty) "
         "values (m.id, m.qty)",
         "2 rows | 1:10:a;2:10:b;3:20:-", "the inserted row matches nothing it was read with"},
    });
}

// Traced: with two, the source row is id 2 with qty 4. It matches and 4 > 1, so qty becomes 4 * 4
// = 16 and note becomes 'z'. With four, id 4 matches nothing and is inserted with qty 4 and the
// empty note stored as Null.
TEST_F(Merge, BindsWorkInEveryPart) {
    const Params two{{"id", Value(2)}, {"q", Value(4)}, {"min", Value(1)}, {"note", Value("z")}};
    const Params four{{"id", Value(4)}, {"q", Value(4)}, {"min", Value(1)}, {"note", Value("")}};
    // :q, :min and :note each occur more than once, and one bound value per name serves every
    // occurrence.
    const std::string upsert =
        "merge into kavro.stock s using (select :id id, :q qty from dual) m on (s.id = m.id) "
        "when matched then update set qty = m.qty * :q, note = :note where m.qty > :min when not "
        "matched then insert (id, qty, note) values (m.id, :q, :note) where m.qty > :min";
    expectOutcomes({
        {upsert, "1 rows | 1:10:a;2:16:z", "matched: updated from binds", two},
        {upsert, "1 rows | 1:10:a;2:20:b;4:4:-", "not matched: inserted; '' is Null", four},
    });
}

TEST_F(Merge, OraclesErrors) {
    // Created here, outside reset(), so its two rows for id 1 stay through every case: reset()
    // neither empties nor refills this table.
    exec("create table kavro.twice (id number(5), qty number(5))");
    exec("insert into kavro.twice values (1, 1)");
    exec("insert into kavro.twice values (1, 2)");
    // The ORA-00001 case traced: the source holds ids 2 and 3. Id 2 matches and is set to 0. Id 3
    // matches nothing, and the insert of id 1 collides with the existing key, so the whole
    // statement fails and outcome() checks that row 2 is back at 20.
    expectOutcomes({
        {"merge into kavro.stock s using kavro.twice m on (s.id = m.id) when matched then update "
         "set qty = m.qty",
         "ORA-30926", "one target row matched by two source rows"},
        {"merge into kavro.stock s using kavro.twice m on (s.id = m.id) when matched then update "
         "set qty = m.qty where m.qty = 2",
         "1 rows | 1:2:a;2:20:b", "the update's condition leaves one source row"},
        {"merge into kavro.stock s using kavro.twice m on (s.id = m.id) when not matched then "
         "insert (id, qty) values (m.id, m.qty)",
         "0 rows | 1:10:a;2:20:b", "no update branch: matching twice does no harm"},
        {"merge into kavro.stock s using kavro.moves m on (s.id = m.id) when matched then update "
         "set s.id = m.id",
         "ORA-38104", "the ON condition's column cannot be updated"},
        {"merge into kavro.stock s using kavro.moves m on (s.id = m.id) when matched then update "
         "set qty = 1, id = 2",
         "ORA-38104", "unqualified, second in the list"},
        {"merge into kavro.stock s using kavro.moves m on (s.id = m.id) when not matched then "
         "insert (id, qty) values (m.id, 'many')",
         "ORA-01722", "the column's type is enforced"},
        {"merge into kavro.stock s using (select id + 1 id from kavro.stock) m on (s.id = m.id) "
         "when matched then update set qty = 0 when not matched then insert (id, qty) values (1, "
         "0)",
         "ORA-00001", "the insert fails: the update before it is undone too"},
        {"merge into kavro.stock s using kavro.moves m on (s.id = m.id)", "ORA-00905", "no branch"},
        {"merge into kavro.stock s using kavro.moves m when matched then update set qty = 1",
         "ORA-00969", "no ON"},
        {"merge into kavro.stock s using kavro.moves m on (s.id = m.id) when matched then update "
         "set qty = 1 when matched then update set qty = 2",
         "ORA-00933", "a branch twice"},
    });
}

TEST_F(Merge, RunsInsideABlockAsOneOfItsStatements) {
    // Ends in "; " so it can be spliced between BEGIN and the statements or END that follow it.
    const std::string merge =
        "merge into kavro.stock s using kavro.moves m on (s.id = m.id) when matched then update "
        "set qty = m.qty + v when not matched then insert (id, qty) values (m.id, v); ";
    // First case traced: v is 100, so row 2 becomes 5 + 100 = 105 and move 3 is inserted with qty
    // 100. Third case: the INSERT ALL adds moves (1, 0) and (2, 0), so the grouped sums are 0 for
    // id 1, 5 for id 2 and 7 for id 3, and only the matched rows 1 and 2 change.
    expectOutcomes({
        {"declare v number := 100; begin " + merge + "end;", "0 rows | 1:10:a;2:105:b;3:100:-",
         "a block's variable in both branches"},
        {"declare v number := 1; begin " + merge + "raise_application_error(-20001, 'no'); end;",
         "ORA-20001", "the block fails after it: the merge is undone with the block"},
        {"begin insert all into kavro.moves values (id, 0) select id from kavro.stock; "
         "merge into kavro.stock s using (select id, sum(qty) q from kavro.moves group by id) m "
         "on (s.id = m.id) when matched then update set qty = m.q; end;",
         "0 rows | 1:0:a;2:5:b", "INSERT ALL then MERGE in one block"},
    });
}

TEST_F(Merge, NeedsTheRightsTheSameWritesWouldNeed) {
    // A random password for the new user, quoted in the CREATE USER statement and given to open()
    // to log in as that user.
    const std::string password = randomText(16);
    exec("create user clerk identified by \"" + password + "\"");
    exec("grant select on kavro.moves to clerk");
    // The clerk can read both tables and update stock but cannot insert into it, so the merge's
    // insert branch is the part that lacks a right.
    exec("grant select, update on kavro.stock to clerk");
    Connection& clerk = open("CLERK", password);
    // Called by hand because this test does not go through outcome(). The contents checks below
    // compare with these rows.
    reset();
    const std::string upsert =
        "merge into kavro.stock s using kavro.moves m on (s.id = m.id) when matched then update "
        "set qty = m.qty when not matched then insert (id, qty) values (m.id, m.qty)";
    // Refused with code 1031 even though only move 3 would need the insert, and the stock rows
    // stay as reset() left them.
    EXPECT_EQ(failureOf([&] { clerk.execute(upsert); }).code, 1031) << "no INSERT right";
    EXPECT_EQ(contents(), "1:10:a;2:20:b");
    exec("grant insert on kavro.stock to clerk");
    // After the grant the same statement goes through: row 2 takes 5 and id 3 is inserted with 7.
    clerk.execute(upsert);
    EXPECT_EQ(contents(), "1:10:a;2:5:b;3:7:-");
    // The engine's own table for the source is no way into anything else.
    EXPECT_EQ(failureOf([&] { clerk.execute("select * from kavro_write_source"); }).code, 942);
}

// nums: 1 to 5 and a Null.
class MultiInsert : public WriteCases {
  protected:
    // Created once per test and filled by reset(). The sequence's first nextval is expected to be
    // 1, as the ReadsItsQueryOnce check for ids 1 to 3 shows.
    MultiInsert() {
        exec("create table kavro.nums (n number)");
        exec("create table kavro.small (n number, tag varchar2(5))");
        exec("create table kavro.big (n number, tag varchar2(5))");
        exec("create sequence kavro.ids");
    }
    // Empties all three tables, then refills only nums. small and big start empty, so contents()
    // shows only what the case inserted.
    void reset() override {
        for (const char* table : {"kavro.nums", "kavro.small", "kavro.big"}) {
            exec(std::string("delete from ") + table);
        }
        // The Null row passes no comparison, so it reaches only an ELSE branch, or no table at
        // all.
        for (const char* n : {"1", "2", "3", "4", "5", "null"}) {
            exec(std::string("insert into kavro.nums values (") + n + ")");
        }
    }
    std::vector<std::string> tables() const override { return {"kavro.small", "kavro.big"}; }
};

// ALL traced: the Null row passes neither condition and there is no ELSE, so it goes nowhere. Rows
// 1 and 2 go to small and rows 2 to 5 go to big, six rows in all. In the bind case :lim is 3, so
// only 4 and 5 go to big, and small shows as empty before " / ".
TEST_F(MultiInsert, AllAndFirstSendEachRowWhereTheirConditionsSay) {
    expectOutcomes({
        {"insert all into kavro.small values (n, 's') into kavro.big (n) values (n * 10) select "
         "n from kavro.nums where n <= 2",
         "4 rows | 1:s;2:s / 10:-;20:-", "unconditional: every row into every table"},
        {"insert all into kavro.small into kavro.big select n, 'q' t from kavro.nums where n = 3",
         "2 rows | 3:q / 3:q", "without VALUES the query's columns go in"},
        {"insert all when n <= 2 then into kavro.small values (n, 'w') when n >= 2 then into "
         "kavro.big values (n, 'w') select n from kavro.nums",
         "6 rows | 1:w;2:w / 2:w;3:w;4:w;5:w", "ALL: 2 passes both conditions"},
        {"insert first when n <= 2 then into kavro.small values (n, 'f') when n >= 2 then into "
         "kavro.big values (n, 'f') select n from kavro.nums",
         "5 rows | 1:f;2:f / 3:f;4:f;5:f", "FIRST: 2 goes to the first true condition only"},
        {"insert first when n > 3 then into kavro.big values (n, 'g') else into kavro.small "
         "values (n, 'e') select n from kavro.nums",
         "6 rows | 1:e;2:e;3:e;-:e / 4:g;5:g", "Null is not true: its row takes ELSE"},
        {"insert all when n > 4 then into kavro.big values (n, 'g') when n < 2 then into "
         "kavro.big values (n, 'h') else into kavro.small values (n, 'e') select n from "
         "kavro.nums",
         "6 rows | 2:e;3:e;4:e;-:e / 1:h;5:g", "ALL's ELSE: no condition was true"},
        {"insert all when n > :lim then into kavro.big values (n, :tag) select n from kavro.nums",
         "2 rows |  / 4:b;5:b", "binds in conditions and values",
         Params{{"lim", Value(3)}, {"tag", Value("b")}}},
    });
}

TEST_F(MultiInsert, ReadsItsQueryOnce) {
    // Called by hand because these statements run through exec() rather than outcome().
    reset();
    // Every table the statement inserts into is read as it was before.
    exec(
        "insert all into kavro.nums values (n + 10) into kavro.nums values (n + 20) select n "
        "from kavro.nums where n is not null");
    // Five non-Null rows are each inserted twice, so 6 + 10 = 16. Reading nums again after the
    // first inserts would have found more rows to copy.
    EXPECT_EQ(number(value("select count(*) from kavro.nums")), 16);
    // One number per row of the query, the same in both tables.
    exec(
        "insert all into kavro.small values (id, 'x') into kavro.big values (id, 'y') select "
        "kavro.ids.nextval id from kavro.nums where n <= 3");
    // The query yields three rows because the Null row fails n <= 3. nextval is drawn once per
    // row, so both tables get 1, 2 and 3 and currval ends at 3.
    EXPECT_EQ(contents(), "1:x;2:x;3:x / 1:y;2:y;3:y");
    EXPECT_EQ(number(value("select kavro.ids.currval from dual")), 3);
}

TEST_F(MultiInsert, TheQuerysColumnsKeepTheirTypes) {
    // code is CHAR(3), so 'ab' is stored blank-padded to three characters; the first case compares
    // it with the literal 'ab'.
    exec("create table kavro.codes (n number, code char(3), at date)");
    exec("insert into kavro.codes values (1, 'ab', date '2024-01-31')");
    exec("insert into kavro.codes values (2, 'abc', date '2024-03-01')");
    // In the second case only the first row's date falls before the literal, so one row goes to
    // small and big shows as empty.
    expectOutcomes({
        {"insert first when code = 'ab' then into kavro.small values (n, 'c') else into "
         "kavro.big values (n, 'e') select n, code from kavro.codes",
         "2 rows | 1:c / 2:e", "a CHAR column compares blank-padded"},
        {"insert all when at < date '2024-02-15' then into kavro.small values (n, 'd') select n, "
         "at from kavro.codes",
         "1 rows | 1:d / ", "a DATE column compares with a date"},
    });
}

TEST_F(MultiInsert, OraclesErrors) {
    // In the first case small's row is valid on its own, yet outcome() finds small unchanged,
    // because big's failing row undoes the whole statement. 'toolong' has seven characters for a
    // five-character column.
    expectOutcomes({
        {"insert all into kavro.small values (n, 'ok') into kavro.big values ('x' || n, 'no') "
         "select n from kavro.nums where n = 1",
         "ORA-01722", "the second table refuses: the first one's row goes too"},
        {"insert all into kavro.small values (n, 'toolong') select n from kavro.nums", "ORA-12899",
         "column sizes are enforced"},
        {"insert first into kavro.small values (1, 'a') select * from dual", "ORA-00905",
         "FIRST needs WHEN"},
        {"insert all into kavro.small values (1, 'a')", "ORA-00928", "no query"},
        {"insert all when n > 1 into kavro.small values (n, 'a') select n from kavro.nums",
         "ORA-00905", "WHEN without THEN"},
        {"insert all select n from kavro.nums", "ORA-00925", "no INTO"},
    });
}

}  // namespace
}  // namespace kavro::engine_tests
