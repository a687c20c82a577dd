// Handles a host hands over, the sessions they belong to, and what happens after a close.
#include "engine_fixture.h"

namespace kavro::engine_tests {
namespace {

using Handles = EngineTest;

// connectionFromHandle must lead back to the same Connection object, compared by address, and a
// second connection gets a handle of its own.
TEST_F(Handles, AnOpenHandleLeadsBackToItsConnection) {
    EXPECT_EQ(&engine::connectionFromHandle(db().handle()), &db());
    Connection& second = open(admin_, password_);
    EXPECT_NE(second.handle(), db().handle());
    EXPECT_EQ(&engine::connectionFromHandle(second.handle()), &second);
}

// Each pointer that is not the handle of an open connection must give ORA-01012 instead of being
// used. The cases are null, stack and heap addresses, a pointer one byte inside a live handle, and
// the handle of a connection already closed.
TEST_F(Handles, AnythingElseIsRefusedCleanly) {
    int local = 0;
    auto heap = std::make_unique<long>(0);
    Connection& closed = open(admin_, password_);
    const void* closedHandle = closed.handle();
    engine::closeDatabase(closed);

    const std::vector<std::pair<const char*, const void*>> cases = {
        {"null", nullptr},
        {"stack", &local},
        {"heap", heap.get()},
        {"inside a connection", reinterpret_cast<const char*>(db().handle()) + 1},
        {"closed", closedHandle},
    };
    for (const auto& [what, handle] : cases) {
        const Failure f = failureOf([&] { engine::connectionFromHandle(handle); });
        EXPECT_EQ(f.code, 1012) << what;
        EXPECT_EQ(f.message.rfind("ORA-01012: not logged on", 0), 0u) << f.message;
    }
}

// Once closed, the handle no longer resolves, so the second attempt fails in connectionFromHandle
// with 1012 before closeDatabase runs again.
TEST_F(Handles, ClosingTwiceIsAnError) {
    Connection& c = open(admin_, password_);
    const void* handle = c.handle();
    engine::closeDatabase(c);
    EXPECT_EQ(failureOf([&] { engine::closeDatabase(engine::connectionFromHandle(handle)); }).code,
              1012);
}

// The cursor already holds a fetched row when its connection is closed; fetch, value and execute
// must each report 1012 afterwards.
TEST_F(Handles, ACursorOutlivingItsConnectionFailsCleanly) {
    exec("CREATE TABLE kavro.t (x NUMBER)");
    exec("INSERT INTO kavro.t (x) VALUES (1)");
    Connection& c = open(admin_, password_);
    engine::Cursor cursor(c, "SELECT x FROM kavro.t");
    cursor.execute();
    ASSERT_TRUE(cursor.fetch());
    engine::closeDatabase(c);
    EXPECT_EQ(failureOf([&] { cursor.fetch(); }).code, 1012);
    EXPECT_EQ(failureOf([&] { cursor.value(0); }).code, 1012);
    EXPECT_EQ(failureOf([&] { cursor.execute(); }).code, 1012);
}

// A connection opened without a session argument belongs to Session::defaultSession(), whose name
// is "Default".
TEST_F(Handles, ConnectionsBelongToTheSessionTheyWereOpenedIn) {
    EXPECT_EQ(&db().session(), &engine::Session::defaultSession());
    EXPECT_EQ(engine::Session::defaultSession().name(), "Default");

    // open() forwards the session to openDatabase, so the connection's session() returns that same
    // object, compared by address.
    auto other = engine::Session::create("Reports");
    Connection& c = open(admin_, password_, *other);
    EXPECT_EQ(&c.session(), other.get());
    EXPECT_EQ(c.session().name(), "Reports");
    // What the data-access layer compares when a handle is attached.
    EXPECT_NE(&engine::connectionFromHandle(c.handle()).session(), &db().session());

    // The connection keeps its session alive after its maker lets go.
    const engine::Session* raw = other.get();
    // Dropping the creator's pointer must not invalidate c.session(); the address and the name
    // stay the same afterwards.
    other.reset();
    EXPECT_EQ(&c.session(), raw);
    EXPECT_EQ(c.session().name(), "Reports");
}

// A plain TEST with no database. Names clash regardless of case ("batch" against "Batch"),
// "Default" is already taken by the default session, and an empty name gives 1741.
TEST(Sessions, NamesAreUniqueAndNeverEmpty) {
    auto a = engine::Session::create("Batch");
    EXPECT_EQ(failureOf([] { engine::Session::create("batch"); }).code, 955);
    EXPECT_EQ(failureOf([] { engine::Session::create("Default"); }).code, 955);
    EXPECT_EQ(failureOf([] { engine::Session::create(""); }).code, 1741);
    a.reset();
    // Once the session is gone its name is free again.
    EXPECT_EQ(engine::Session::create("Batch")->name(), "Batch");
}

}  // namespace
}  // namespace kavro::engine_tests
