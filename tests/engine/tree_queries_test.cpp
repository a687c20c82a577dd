// Trees of rows, grouping sets and paging through a real engine connection, read by a user who
// has only the SELECT privilege on the table: the WITH tables the translation adds are the
// statement's own.
#include <cstdio>

#include "engine_fixture.h"

namespace kavro::engine_tests {
namespace {

// Numbers go through %g, so an integer 5 and a float 5.0 both print as "5", and the total 55
// prints as "55"; null gets a visible marker so it can't be confused with empty text.
std::string shown(const Value& v) {
    if (v.isNull()) {
        return "<null>";
    }
    if (v.isText()) {
        return v.asText();
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g",
                  v.isInteger() ? static_cast<double>(v.asInteger()) : v.asFloat());
    return buffer;
}

class TreeQueries : public EngineTest {
  protected:
    // Four rows form a tree: root '1' with a null amount, children '1.1' (20) and '1.2' (30), and
    // grandchild '1.1.1' (5); '1.2' is inserted before '1.1' so sibling ordering has something to
    // do.
    TreeQueries() {
        exec("create table kavro.acct (code varchar2(5), parent varchar2(5), amount number)");
        exec("insert into kavro.acct values ('1', null, null)");
        exec("insert into kavro.acct values ('1.2', '1', 30)");
        exec("insert into kavro.acct values ('1.1', '1', 20)");
        exec("insert into kavro.acct values ('1.1.1', '1.1', 5)");
        const std::string password = randomText(20);
        db().createUser("READER", password);
        exec("grant select on kavro.acct to reader");
        reader_ = &open("READER", password);
    }

    // Rows are joined by ";" and columns by "|", so two rows of two columns read like
    // "1.1|5;1|50".
    std::string answer(const std::string& sql) {
        std::string out;
        for (const Row& row : rows(*reader_, sql)) {
            out += out.empty() ? "" : ";";
            for (std::size_t i = 0; i < row.size(); ++i) {
                out += (i ? "|" : "") + shown(row[i]);
            }
        }
        return out;
    }

    Connection* reader_ = nullptr;
};

TEST_F(TreeQueries, RunForAUserWithSelectOnly) {
    EXPECT_EQ(answer("select lpad(' ', level - 1) || code from kavro.acct start with parent is "
                     "null connect by prior code = parent order siblings by code"),
              "1; 1.1;  1.1.1; 1.2");
    // Groups: parent '1.1' sums 5, parent '1' sums 20+30=50, the null parent holds only the root's
    // null amount, and the grand total is 55; nulls sort last.
    EXPECT_EQ(answer("select parent, sum(amount) from kavro.acct group by rollup(parent) "
                     "order by 2"),
              "1.1|5;1|50;<null>|55;<null>|<null>");
    EXPECT_EQ(answer("select code from kavro.acct order by code offset 1 rows fetch next 2 rows "
                     "only"),
              "1.1;1.1.1");
    // Each row is its own parent here, so the walk loops and must fail with 1436.
    EXPECT_EQ(
        failureOf([&] { answer("select code from kavro.acct connect by prior code = code"); }).code,
        1436);
}

}  // namespace
}  // namespace kavro::engine_tests
