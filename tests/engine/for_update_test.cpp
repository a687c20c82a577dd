// SELECT ... FOR UPDATE between two connections on one database: the first holds the lock until
// its transaction ends, the second is turned away as NOWAIT or WAIT n say.
#include "engine_fixture.h"

namespace kavro::engine_tests {
namespace {

double number(const Value& v) {
    return v.isInteger() ? static_cast<double>(v.asInteger()) : v.asFloat();
}

class ForUpdate : public EngineTest {
  protected:
    ForUpdate() {
        exec("create table kavro.stock (id number(5), qty number(5))");
        exec("insert into kavro.stock values (1, 10)");
    }
    Connection& other() {
        if (!other_) {
            other_ = &open(admin_, password_);
        }
        return *other_;
    }
    int otherCode(const std::string& sql) {
        return failureOf([&] { rows(other(), sql); }).code;
    }
    Connection* other_ = nullptr;
};

TEST_F(ForUpdate, HeldUntilCommitOrRollbackAndRefusedAsTheWaitSays) {
    const std::vector<Row> locked = query("select qty from kavro.stock where id = 1 for update");
    ASSERT_EQ(locked.size(), 1u);
    EXPECT_EQ(number(locked[0][0]), 10);
    struct Case {
        const char* sql;
        int code;
        const char* why;
    };
    const Case cases[] = {
        {"select qty from kavro.stock for update nowait", 54, "NOWAIT"},
        {"select qty from kavro.stock for update of qty nowait", 54, "OF columns, NOWAIT"},
        {"select qty from kavro.stock for update wait 0", 30006, "WAIT 0"},
        {"select qty from kavro.stock for update wait 1", 30006, "WAIT 1: a second, then refused"},
        {"select qty from kavro.stock", 0, "reading without FOR UPDATE waits for nothing"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(otherCode(c.sql), c.code) << c.sql << "  (" << c.why << ")";
    }
    // The lock holder still writes; COMMIT ends the transaction FOR UPDATE began.
    exec("update kavro.stock set qty = 11 where id = 1");
    exec("commit");
    EXPECT_EQ(otherCode("select qty from kavro.stock for update nowait"), 0);
    EXPECT_EQ(failureOf([&] { query("select qty from kavro.stock for update nowait"); }).code, 54);
    other().execute("rollback");
    EXPECT_EQ(number(value("select qty from kavro.stock")), 11);
    EXPECT_EQ(otherCode("select qty from kavro.stock for update wait 5"), 0);
    other().execute("rollback");
}

TEST_F(ForUpdate, InsideATransactionTheLockGoesWithIt) {
    other();  // logged on before the transactions below begin
    {
        engine::Transaction transaction(db());
        exec("insert into kavro.stock values (2, 20)");  // a write first: the lock is held already
        query("select qty from kavro.stock for update");
        EXPECT_EQ(otherCode("select qty from kavro.stock for update nowait"), 54);
    }
    EXPECT_EQ(otherCode("select qty from kavro.stock for update nowait"), 0);
    {
        // The other connection holds it now; a transaction that already read a file is turned
        // away at once whatever the wait (SQLite lets no reader wait for a writer), and keeps
        // going.
        engine::Transaction transaction(db());
        query("select qty from kavro.stock");
        EXPECT_EQ(failureOf([&] { query("select qty from kavro.stock for update"); }).code, 54);
        EXPECT_EQ(number(value("select count(*) from kavro.stock")), 1);
    }
    other().execute("rollback");
    {
        // A block's cursor loop locks too.
        engine::Transaction transaction(db());
        exec("begin for r in (select qty from kavro.stock for update) loop null; end loop; end;");
        EXPECT_EQ(otherCode("select qty from kavro.stock for update nowait"), 54);
    }
    EXPECT_EQ(otherCode("select qty from kavro.stock for update nowait"), 0);
    other().execute("rollback");
}

TEST_F(ForUpdate, ClauseErrors) {
    const std::pair<const char*, int> cases[] = {
        {"select qty from kavro.stock for update wait", 30005},
        {"select qty from kavro.stock for update wait x", 30005},
        {"select qty from kavro.stock for update nowait wait 1", 933},
        {"select qty from kavro.stock for update skip locked", 3001},
    };
    for (const auto& [sql, code] : cases) {
        const Failure f = failureOf([&] { query(sql); });
        EXPECT_EQ(f.code, code) << sql;
        if (code == 3001) {
            EXPECT_NE(f.message.find("SKIP LOCKED"), std::string::npos) << f.message;
        }
    }
}

}  // namespace
}  // namespace kavro::engine_tests
