// Naming a database on a PostgreSQL server and logging on to it: the URI names the place only,
// the user and password are the caller's, and no failure shows a secret.
#include "server_fixture.h"

namespace kavro::engine_tests {
namespace {

using ServerLogon = ServerTest;

std::string serverAddress() {
    return std::string(std::getenv("PGHOST")) + ":" + std::getenv("PGPORT");
}

TEST_F(ServerLogon, AnyCaseOfAnUnquotedUserIsTheUpperCaseRoleAndTheNameStaysTheOneGiven) {
    EXPECT_EQ(db().folder(), uri());
    EXPECT_TRUE(db().isServer());
    EXPECT_EQ(db().user(), engine::upperName(user()));
    EXPECT_EQ(value("select user from dual"), Value(engine::upperName(user())));
    // Written in double quotes the name keeps its case, so the lower-case role does not exist.
    const auto quoted =
        failureOf([&] { engine::openDatabase(uri(), '"' + user() + '"', password()); });
    EXPECT_EQ(quoted.code, 1017);
}

TEST_F(ServerLogon, UriAloneTakesTheServerFromLibpqsEnvironment) {
    // pg_virtualenv names the server by PGHOST and PGPORT; PGDATABASE names this case's database.
    const char* before = std::getenv("PGDATABASE");
    const std::string kept = before ? before : "";
    setenv("PGDATABASE", uri().substr(uri().rfind('/') + 1).c_str(), 1);
    struct Restore {
        std::string value;
        bool had;
        ~Restore() { had ? setenv("PGDATABASE", value.c_str(), 1) : unsetenv("PGDATABASE"); }
    } restore{kept, before != nullptr};
    engine::ScopedConnection c("postgresql://", user(), password());
    EXPECT_EQ(c.get().folder(), "postgresql://");
    EXPECT_EQ(scalar(c.get(), "select 1 + 1 from dual"), Value(2.0));
}

// Each URI or account that must be refused, with the code; the message never holds the password
// given, nor the one the URI carries.
TEST_F(ServerLogon, RefusalsNameTheReasonAndNeverTheSecret) {
    const std::string secret = "Se" + randomText(16);
    const std::string host = serverAddress();
    const std::string dbName = uri().substr(uri().rfind('/') + 1);
    struct Case {
        std::string uri;
        std::string user;
        std::string password;
        int code;
        std::string shows;  // a part of the message, when it must name something
        const char* why;
    };
    const std::vector<Case> cases = {
        {"postgresql://" + user() + ":" + secret + "@" + host + "/" + dbName, user(), password(),
         12154, "must not name a user", "a user and password in the URI"},
        {"postgresql://" + user() + "@" + host + "/" + dbName, user(), password(), 12154, "",
         "a user alone in the URI"},
        {"postgresql://" + host + "/" + dbName + "?password=" + secret, user(), password(), 12154,
         "", "a password as a query option"},
        {"postgresql://" + host + "/" + dbName + "?user=" + user(), user(), password(), 12154, "",
         "a user as a query option"},
        {"postgresql://" + host + "/" + dbName + "?service=x", user(), password(), 12154, "",
         "a service file may set both"},
        {"postgresql://" + host + "/" + dbName + "?%zz", user(), secret, 12154, "",
         "not a URI libpq reads"},
        {uri(), user(), secret, 1017, "", "a wrong password"},
        {uri(), "nobody_" + randomText(6), secret, 1017, "",
         "an unknown user, told as a wrong password"},
        {uri(), user(), "", 1017, "", "no password: libpq's own sources are never asked"},
        {uri(), "", password(), 1017, "", "no user: PGUSER is never asked"},
        {"postgresql://" + host + "/missing_db", user(), password(), 12154, host + "/missing_db",
         "a database the server does not have"},
        {"postgresql://127.0.0.1:1/" + dbName, user(), secret, 12541, "127.0.0.1:1",
         "no server at the address"},
        {"postgresql://" + host + "/postgres", user(), password(), 12154,
         host + "/postgres is not a database of this engine", "a database never made ready"},
    };
    for (const Case& c : cases) {
        const auto failure = failureOf([&] { engine::openDatabase(c.uri, c.user, c.password); });
        EXPECT_EQ(failure.code, c.code) << c.why << ": " << failure.message;
        EXPECT_EQ(failure.message.find(secret), std::string::npos) << c.why;
        EXPECT_EQ(failure.message.find(password()), std::string::npos) << c.why;
        EXPECT_NE(failure.message.find(c.shows), std::string::npos)
            << c.why << ": " << failure.message;
    }
}

}  // namespace
}  // namespace kavro::engine_tests
