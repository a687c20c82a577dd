// A database of its own on the PostgreSQL test server, made ready for the dialect, with a login
// role of its own (the Oracle user) that owns the schema of its name; helpers to run statements
// through the engine, and as the server account beside it.
#pragma once

#include <string>

#include "engine_fixture.h"
#include "pg/pg_handles.h"
#include "support/pg_server.h"

namespace kavro::engine_tests {

// A login role on the test server for one test, dropped at its end. Its name is upper-case, so
// the Oracle user of that name, written in any case, logs on as it.
class ServerRole {
  public:
    ServerRole();
    ~ServerRole();
    ServerRole(const ServerRole&) = delete;
    ServerRole& operator=(const ServerRole&) = delete;
    const std::string& name() const { return name_; }
    const std::string& password() const { return password_; }

  private:
    std::string name_;
    std::string password_;
};

class ServerTest : public ::testing::Test {
  protected:
    ServerTest();
    ~ServerTest() override;

    std::string uri() const { return database_.uri(); }
    // The Oracle user as a client writes it (lower case: the role's name is its upper case).
    std::string user() const;
    const std::string& password() const { return role_.password(); }
    Connection& db() { return *connection_; }
    // A further connection as the same user, closed at the end of the test.
    Connection& open();

    void exec(const std::string& sql, const Params& params = {}) { db().execute(sql, params); }
    std::vector<Row> query(const std::string& sql, const Params& params = {}) {
        return rows(db(), sql, params);
    }
    Value value(const std::string& sql, const Params& params = {}) {
        return scalar(db(), sql, params);
    }
    // Runs PostgreSQL's own SQL on the test database as the server account.
    void serverExec(const std::string& sql);
    // ... and gives its rows' first values, one line each.
    std::string serverText(const std::string& sql);

  private:
    // Declared first, so that it goes last: a role is dropped after the database it owns things in.
    ServerRole role_;
    test::PgTestDatabase database_;
    engine::pg::ConnHandle server_;
    Connection* connection_ = nullptr;
    std::vector<const void*> opened_;
};

}  // namespace kavro::engine_tests
