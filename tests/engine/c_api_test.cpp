// The C interface hosts use: handles, statements with text parameters, the last error.
#include <functional>

#include "engine_fixture.h"
#include "kavro/kavro_engine.h"

namespace kavro::engine_tests {
namespace {

using CInterface = EngineTest;

TEST_F(CInterface, OpensExecutesAndClosesOverTheSameConnections) {
    // Starts out null; kavro_open sets it only on success.
    kavro_db* handle = nullptr;
    ASSERT_EQ(kavro_open(dir().c_str(), admin_.c_str(), password_.c_str(), &handle), 0)
        << kavro_last_error();
    // A call that succeeds leaves an empty last error.
    EXPECT_STREQ(kavro_last_error(), "");
    // Maps the C handle back to the engine's Connection so the test can query it directly;
    // kavro_open without a session puts the connection in the default one.
    Connection& c = engine::connectionFromHandle(handle);
    EXPECT_EQ(&c.session(), &engine::Session::defaultSession());

    ASSERT_EQ(kavro_exec(handle, "CREATE TABLE kavro.kv (k VARCHAR2(10), v VARCHAR2(10))"), 0);
    // "V" binds :v, so parameter names are matched without regard to case.
    const char* names[] = {"k", "V"};
    const char* first[] = {"a", "1"};
    const char* empty[] = {"b", ""};
    const char* null[] = {"c", nullptr};
    // The same statement runs once per array; the count of 2 is the number of entries in names and
    // in each values array.
    for (auto* values : {first, empty, null}) {
        ASSERT_EQ(kavro_exec_params(handle, "INSERT INTO kavro.kv (k, v) VALUES (:k, :v)", 2, names,
                                    values),
                  0)
            << kavro_last_error();
    }
    const auto all = rows(c, "SELECT k, v FROM kavro.kv ORDER BY k");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0][1], Value("1"));
    EXPECT_TRUE(all[1][1].isNull());
    // Both the empty string and the null pointer were stored as Null.
    EXPECT_TRUE(all[2][1].isNull());

    ASSERT_EQ(kavro_close(handle), 0);
    // Closing the same handle a second time fails with -1 and sets ORA-01012.
    EXPECT_EQ(kavro_close(handle), -1);
    // rfind with a start position of 0 checks only that the message begins with the prefix.
    EXPECT_EQ(std::string(kavro_last_error()).rfind("ORA-01012", 0), 0u);
}

TEST_F(CInterface, FailuresLeaveTheirMessageUntilTheNextCall) {
    kavro_db* handle = nullptr;
    ASSERT_EQ(kavro_open(dir().c_str(), admin_.c_str(), password_.c_str(), &handle), 0);
    EXPECT_EQ(kavro_exec(handle, "SELECT * FROM kavro.missing"), -1);
    EXPECT_STREQ(kavro_last_error(), "ORA-00942: table or view does not exist");
    // Reading the message again gives the same text, so reading does not clear it.
    EXPECT_STREQ(kavro_last_error(), "ORA-00942: table or view does not exist");
    EXPECT_EQ(kavro_exec(handle, "COMMIT"), 0);
    // The successful COMMIT cleared it.
    EXPECT_STREQ(kavro_last_error(), "");
    EXPECT_EQ(kavro_close(handle), 0);
}

TEST_F(CInterface, BadArgumentsAreErrorsNotCrashes) {
    kavro_db* handle = nullptr;
    int local = 0;
    // Points at a local int that kavro_open never returned; the interface must report it as an
    // error rather than use it.
    auto* foreign = reinterpret_cast<kavro_db*>(&local);
    const char* name[] = {"x"};
    const char* value[] = {"1"};
    const std::vector<std::pair<const char*, std::function<int()>>> cases = {
        {"null out",
         [&] { return kavro_open(dir().c_str(), admin_.c_str(), password_.c_str(), nullptr); }},
        {"null dir",
         [&] { return kavro_open(nullptr, admin_.c_str(), password_.c_str(), &handle); }},
        {"null user",
         [&] { return kavro_open(dir().c_str(), nullptr, password_.c_str(), &handle); }},
        {"null password",
         [&] { return kavro_open(dir().c_str(), admin_.c_str(), nullptr, &handle); }},
        {"wrong password",
         [&] { return kavro_open(dir().c_str(), admin_.c_str(), "no", &handle); }},
        {"null handle", [&] { return kavro_exec(nullptr, "COMMIT"); }},
        {"foreign handle", [&] { return kavro_exec(foreign, "COMMIT"); }},
        {"null sql",
         [&] {
             // The fixture's connection exposes its handle as const void*, so it is cast to the C
             // handle type to reach an open connection.
             return kavro_exec(static_cast<kavro_db*>(const_cast<void*>(db().handle())), nullptr);
         }},
        {"negative count",
         [&] {
             return kavro_exec_params(static_cast<kavro_db*>(const_cast<void*>(db().handle())),
                                      "COMMIT", -1, name, value);
         }},
        {"null names",
         [&] {
             return kavro_exec_params(static_cast<kavro_db*>(const_cast<void*>(db().handle())),
                                      "COMMIT", 1, nullptr, value);
         }},
        {"close foreign", [&] { return kavro_close(foreign); }},
        {"null session",
         [&] {
             return kavro_open_in(nullptr, dir().c_str(), admin_.c_str(), password_.c_str(),
                                  &handle);
         }},
    };
    // Each call must return -1, leave an ORA- message that does not contain the password, and
    // leave the out-parameter null.
    for (const auto& [what, call] : cases) {
        EXPECT_EQ(call(), -1) << what;
        EXPECT_EQ(std::string(kavro_last_error()).rfind("ORA-", 0), 0u) << what;
        EXPECT_EQ(std::string(kavro_last_error()).find(password_), std::string::npos) << what;
        EXPECT_EQ(handle, nullptr) << what;
    }
}

TEST_F(CInterface, SessionsMadeByTheHost) {
    kavro_session* session = kavro_session_new("Host");
    ASSERT_NE(session, nullptr) << kavro_last_error();
    // Names are compared without regard to case, so "host" clashes with "Host" and fails with
    // ORA-00955.
    EXPECT_EQ(kavro_session_new("host"), nullptr);  // names are unique
    EXPECT_EQ(std::string(kavro_last_error()).rfind("ORA-00955", 0), 0u);

    kavro_db* handle = nullptr;
    ASSERT_EQ(kavro_open_in(session, dir().c_str(), admin_.c_str(), password_.c_str(), &handle), 0);
    Connection& c = engine::connectionFromHandle(handle);
    EXPECT_EQ(c.session().name(), "Host");
    EXPECT_NE(&c.session(), &engine::Session::defaultSession());

    // Freed while a handle is open: the handle keeps working until it is closed.
    kavro_session_free(session);
    // After the session is freed, the open handle still runs statements and still reports the
    // session's name.
    EXPECT_EQ(kavro_exec(handle, "COMMIT"), 0);
    EXPECT_EQ(engine::connectionFromHandle(handle).session().name(), "Host");
    EXPECT_EQ(kavro_close(handle), 0);

    kavro_db* inDefault = nullptr;
    ASSERT_EQ(kavro_open_in(kavro_default_session(), dir().c_str(), admin_.c_str(),
                            password_.c_str(), &inDefault),
              0);
    EXPECT_EQ(&engine::connectionFromHandle(inDefault).session(),
              &engine::Session::defaultSession());
    // Freeing the default session has no effect: it keeps its name and its connection still closes
    // normally.
    kavro_session_free(kavro_default_session());  // the default session is never freed
    EXPECT_EQ(engine::Session::defaultSession().name(), "Default");
    EXPECT_EQ(kavro_close(inDefault), 0);
}

}  // namespace
}  // namespace kavro::engine_tests
