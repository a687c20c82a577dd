/*
 * Gives each server test its own role, database and connections on the PostgreSQL test server, all
 * created through a libpq connection as the server's admin account. ServerRole makes a login role
 * with a random upper-case name and password, and drops it again from the postgres database.
 * ServerTest makes its database ready through the engine, creates a schema named after the role
 * and owned by it, then opens an engine connection as that role. Each engine connection it opens
 * is recorded by handle and closed when the test ends.
 */
#include "server_fixture.h"

#include <stdexcept>

namespace kavro::engine_tests {

namespace {

engine::pg::ConnHandle serverAccount(const std::string& uri) {
    test::requirePgServer();
    const std::string user = test::PgTestDatabase::adminUser();
    const std::string password = test::PgTestDatabase::adminPassword();
    const char* keywords[] = {"dbname", "user", "password", nullptr};
    const char* values[] = {uri.c_str(), user.c_str(), password.c_str(), nullptr};
    // The last argument 1 makes libpq read the dbname value as a connection URI, so host, port and
    // database come from the URI, while user and password always come from the admin settings.
    engine::pg::ConnHandle conn(PQconnectdbParams(keywords, values, 1));
    if (!conn || PQstatus(conn.get()) != CONNECTION_OK) {
        throw std::runtime_error("the PostgreSQL test server does not answer");
    }
    return conn;
}

// `shown` names the statement in a failure, for one that holds a password.
void run(PGconn* conn, const std::string& sql, const std::string& shown = {}) {
    engine::pg::ResultHandle result(PQexec(conn, sql.c_str()));
    const auto status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        // A password would otherwise appear in the error text, so callers pass a redacted form,
        // for example "CREATE ROLE KAVRO_X" instead of the full statement.
        throw std::runtime_error((shown.empty() ? sql : shown) + ": " + PQerrorMessage(conn));
    }
}

// Only ASCII letters change and the locale plays no part, so "ab_1" becomes "AB_1".
std::string upper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return text;
}

std::string lower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return text;
}

}  // namespace

ServerRole::ServerRole() : name_("KAVRO_" + upper(randomText(10))), password_(randomText(24)) {
    auto conn = serverAccount("postgresql://" + std::string(std::getenv("PGHOST")) + ":" +
                              std::getenv("PGPORT") + "/postgres");
    run(conn.get(), "CREATE ROLE \"" + name_ + "\" LOGIN PASSWORD '" + password_ + "'",
        "CREATE ROLE " + name_);
}

ServerRole::~ServerRole() {
    // A destructor must not throw, so any failure to connect or drop is swallowed here.
    try {
        auto conn = serverAccount("postgresql://" + std::string(std::getenv("PGHOST")) + ":" +
                                  std::getenv("PGPORT") + "/postgres");
        run(conn.get(), "DROP ROLE IF EXISTS \"" + name_ + "\"");
    } catch (const std::exception&) {
        // The server went first; pg_virtualenv removes the whole cluster at the end of the run.
    }
}

ServerTest::ServerTest() : server_(serverAccount(database_.uri())) {
    engine::createDatabase(database_.uri(), test::PgTestDatabase::adminUser(),
                           test::PgTestDatabase::adminPassword());
    // The user's own schema, where its unqualified names live, as an Oracle user's do.
    serverExec("CREATE SCHEMA \"" + role_.name() + "\" AUTHORIZATION \"" + role_.name() + "\"");
    connection_ = &engine::openDatabase(uri(), user(), password());
    opened_.push_back(connection_->handle());
}

ServerTest::~ServerTest() {
    // Handles are stored instead of references so that a connection the test already closed shows
    // up as an engine::Error and is skipped.
    for (const void* handle : opened_) {
        try {
            engine::closeDatabase(engine::connectionFromHandle(handle));
        } catch (const engine::Error&) {
            // The case closed it already.
        }
    }
}

std::string ServerTest::user() const {
    return lower(role_.name());
}

Connection& ServerTest::open() {
    Connection& c = engine::openDatabase(uri(), user(), password());
    opened_.push_back(c.handle());
    return c;
}

void ServerTest::serverExec(const std::string& sql) {
    run(server_.get(), sql);
}

std::string ServerTest::serverText(const std::string& sql) {
    engine::pg::ResultHandle result(PQexec(server_.get(), sql.c_str()));
    // Only a statement that returns rows passes; a plain command throws here.
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
        throw std::runtime_error(sql + ": " + PQerrorMessage(server_.get()));
    }
    std::string text;
    // Joins the first column of each row with newlines, so rows "1" and "2" give "1\n2", and no
    // rows give an empty string.
    for (int row = 0; row < PQntuples(result.get()); ++row) {
        text += (row ? "\n" : "") + std::string(PQgetvalue(result.get(), row, 0));
    }
    return text;
}

}  // namespace kavro::engine_tests
