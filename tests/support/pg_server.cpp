#include "pg_server.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "pg/pg_handles.h"
#include "test_files.h"

namespace kavro::test {
namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A connection to the server's maintenance database, as the environment's account.
engine::pg::ConnHandle adminConnection() {
    requirePgServer();
    engine::pg::ConnHandle conn(PQconnectdb("dbname=postgres"));
    if (!conn || PQstatus(conn.get()) != CONNECTION_OK) {
        throw std::runtime_error(std::string("the PostgreSQL test server does not answer: ") +
                                 (conn ? PQerrorMessage(conn.get()) : "out of memory"));
    }
    return conn;
}

void run(PGconn* conn, const std::string& sql) {
    engine::pg::ResultHandle result(PQexec(conn, sql.c_str()));
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
        throw std::runtime_error(sql + ": " + PQerrorMessage(conn));
    }
}

}  // namespace

void requirePgServer() {
    if (environment("PGHOST").empty() || environment("PGPORT").empty()) {
        throw std::runtime_error(
            "no PostgreSQL server is named by PGHOST and PGPORT: run the tests through ./test.sh, "
            "or wrap them in pg_virtualenv (Debian's postgresql-common), which starts one");
    }
}

PgTestDatabase::PgTestDatabase() {
    auto conn = adminConnection();
    std::string name = "kavro_t_";
    for (char c : randomText(12)) {
        name += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    run(conn.get(), "CREATE DATABASE " + name + " TEMPLATE template0 ENCODING 'UTF8'");
    name_ = name;
}

PgTestDatabase::~PgTestDatabase() {
    try {
        auto conn = adminConnection();
        run(conn.get(), "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (const std::exception&) {
        // The server went first; pg_virtualenv removes the whole cluster at the end of the run.
    }
}

std::string PgTestDatabase::uri() const {
    return "postgresql://" + environment("PGHOST") + ":" + environment("PGPORT") + "/" + name_;
}

std::string PgTestDatabase::adminUser() {
    return environment("PGUSER");
}

std::string PgTestDatabase::adminPassword() {
    return environment("PGPASSWORD");
}

}  // namespace kavro::test
