/*
 * Creates and drops throw-away PostgreSQL databases through libpq. Each admin step uses a fresh
 * connection to the postgres maintenance database, with host, port, user and password taken from
 * PGHOST, PGPORT, PGUSER and PGPASSWORD. The constructor copies `copyOf` into a database with a
 * random name. The destructor drops that database WITH (FORCE), which ends the sessions still on
 * it, and then drops each role queued by dropRoleAtEnd.
 */
#include "demo/scratch_server.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <stdexcept>

namespace kavro::demo {
namespace {

// An unset variable reads as empty, so callers test with empty() rather than for null.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

using AdminConnection = std::unique_ptr<PGconn, decltype(&PQfinish)>;

// A connection to the server's maintenance database, as the environment's account.
AdminConnection adminConnection() {
    // Refused unless both variables are set, as serverEnvironmentSet reports, rather than leaving
    // libpq to pick its own defaults.
    if (!serverEnvironmentSet()) {
        throw std::runtime_error("no PostgreSQL server is named by PGHOST and PGPORT");
    }
    // Only the database name is given; libpq takes host, port, user and password from its
    // environment variables. A null result means libpq could not allocate, which is why the
    // message below says out of memory.
    AdminConnection conn(PQconnectdb("dbname=postgres"), &PQfinish);
    if (!conn || PQstatus(conn.get()) != CONNECTION_OK) {
        throw std::runtime_error(std::string("the PostgreSQL server does not answer: ") +
                                 (conn ? PQerrorMessage(conn.get()) : "out of memory"));
    }
    return conn;
}

void run(PGconn* conn, const std::string& sql) {
    // The result is freed on every path, the throw included; a null result reads as
    // PGRES_FATAL_ERROR and so throws too.
    std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(conn, sql.c_str()), &PQclear);
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
        throw std::runtime_error(sql + ": " + PQerrorMessage(conn));
    }
}

// Lower-case letters and digits: the server folds an unquoted name to lower case.
std::string randomName(std::size_t length) {
    static constexpr std::string_view kCharacters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    // There are 36 characters, so 12 picks give 36^12 possible names, which makes a clash between
    // side-by-side uses unlikely.
    std::uniform_int_distribution<std::size_t> pick(0, kCharacters.size() - 1);
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        text += kCharacters[pick(device)];
    }
    return text;
}

}  // namespace

bool serverEnvironmentSet() {
    return !environment("PGHOST").empty() && !environment("PGPORT").empty();
}

ScratchServerDatabase::ScratchServerDatabase(std::string_view prefix, std::string_view copyOf) {
    auto conn = adminConnection();
    // The prefix is used unquoted, so the server folds its letters to lower case as well.
    std::string name = std::string(prefix) + randomName(12);
    run(conn.get(),
        "CREATE DATABASE " + name + " TEMPLATE " + std::string(copyOf) + " ENCODING 'UTF8'");
    // Set only after CREATE DATABASE has succeeded.
    name_ = std::move(name);
}

ScratchServerDatabase::~ScratchServerDatabase() {
    // Every failure is swallowed, because a destructor must not throw.
    try {
        auto conn = adminConnection();
        run(conn.get(), "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
        for (const std::string& role : roles_) {
            // Role names are quoted as identifiers so the server matches them with their case
            // kept; a null from the escape skips that role.
            std::unique_ptr<char, decltype(&PQfreemem)> quoted(
                PQescapeIdentifier(conn.get(), role.c_str(), role.size()), &PQfreemem);
            if (quoted) {
                run(conn.get(), std::string("DROP ROLE IF EXISTS ") + quoted.get());
            }
        }
    } catch (const std::exception&) {
        // The server went first; a throw-away server goes with everything on it.
    }
}

std::string ScratchServerDatabase::uri() const {
    // openDatabase refuses a URI carrying credentials (ORA-12154), so callers pass adminUser and
    // adminPassword separately.
    return "postgresql://" + environment("PGHOST") + ":" + environment("PGPORT") + "/" + name_;
}

std::string ScratchServerDatabase::adminUser() {
    return environment("PGUSER");
}

std::string ScratchServerDatabase::adminPassword() {
    return environment("PGPASSWORD");
}

}  // namespace kavro::demo
