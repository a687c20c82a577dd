// The PostgreSQL server the tests run against: the one libpq's environment names (PGHOST, PGPORT,
// PGUSER, PGPASSWORD, as ./test.sh sets them through pg_virtualenv). There is no fallback: without
// a server the tests that need one fail, saying how to start it.
#pragma once

#include <string>

namespace kavro::test {

// Throws std::runtime_error when the environment names no server or the server does not answer.
void requirePgServer();

// A database of its own on the test server, made empty for one test and dropped at its end (the
// sessions still on it are ended first). Its name is random, so tests may run side by side.
class PgTestDatabase {
  public:
    PgTestDatabase();
    ~PgTestDatabase();
    PgTestDatabase(const PgTestDatabase&) = delete;
    PgTestDatabase& operator=(const PgTestDatabase&) = delete;

    const std::string& name() const { return name_; }
    // "postgresql://host:port/name": the server's address, never a user or a password.
    std::string uri() const;
    // The server account the environment names (PGUSER, PGPASSWORD): it may create roles and
    // schemas.
    static std::string adminUser();
    static std::string adminPassword();

  private:
    std::string name_;
};

}  // namespace kavro::test
