// The PostgreSQL server the tests run against: the one libpq's environment names (PGHOST, PGPORT,
// PGUSER, PGPASSWORD, as ./test.sh sets them through pg_virtualenv). There is no fallback: without
// a server the tests that need one fail, saying how to start it.
#pragma once

#include "demo/scratch_server.h"

namespace kavro::test {

// Throws std::runtime_error when the environment names no server or the server does not answer.
void requirePgServer();

// A database of its own on the test server, made empty for one test and dropped at its end (the
// sessions still on it are ended first). Its name is random, so tests may run side by side.
// adminUser() is the environment's account: it may create roles and schemas.
class PgTestDatabase : public demo::ScratchServerDatabase {
  public:
    PgTestDatabase();
};

}  // namespace kavro::test
