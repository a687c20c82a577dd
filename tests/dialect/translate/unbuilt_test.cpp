// Constructs the dialect knows by name but does not build: refused with ORA-03001 naming them,
// never with a code about something else.
#include <gtest/gtest.h>

#include "oracle_db.h"

namespace kavro::test {
namespace {

TEST(UnbuiltConstructs, AreRefusedByName) {
    OracleDb db;
    db.execute("create table kavro.t (a number, d date)");
    const std::pair<const char*, const char*> cases[] = {
        {"select * from kavro.t pivot (max(a) for d in (1))", "PIVOT"},
        {"select a from kavro.t model dimension by (a) measures (d) rules ()", "MODEL"},
        {"select * from kavro.t unpivot (a for d in (a))", "UNPIVOT"},
        {"select * from kavro.t match_recognize (order by a pattern (x) define x as a > 0)",
         "MATCH_RECOGNIZE"},
        {"select a from kavro.t for update skip locked", "SKIP LOCKED"},
    };
    for (const auto& [sql, feature] : cases) {
        EXPECT_EQ(db.errorOf(sql), std::string("ORA-03001: unimplemented feature: ") + feature)
            << sql;
    }
}

TEST(UnbuiltConstructs, LeaveOtherErrorsAlone) {
    OracleDb db;
    EXPECT_EQ(db.errorOf("select nosuch(1) from dual").substr(0, 9), "ORA-00904");
    EXPECT_EQ(db.errorOf("select 1 from dual x garbage").substr(0, 9), "ORA-00933");
    EXPECT_EQ(db.errorOf("select all from dual").substr(0, 9), "ORA-00936");
}

}  // namespace
}  // namespace kavro::test
