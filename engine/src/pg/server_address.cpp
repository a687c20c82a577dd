#include "server_address.h"

#include <array>
#include <memory>

#include "dialect/values/ora_codes.h"
#include "kavro/sql_text.h"

namespace kavro::engine::pg {

namespace {

struct OptionsFreer {
    void operator()(PQconninfoOption* options) const { PQconninfoFree(options); }
};
using OptionsHandle = std::unique_ptr<PQconninfoOption, OptionsFreer>;

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Connection options that name an account or a place to find its password. A service file may set
// any of them, so a service is refused too.
constexpr std::array<std::string_view, 4> kAccountOptions{"user", "password", "passfile",
                                                          "service"};

// Parses the URI; neither it nor libpq's message about it is shown, as either may hold a password.
void checkUri(const std::string& uri) {
    char* message = nullptr;
    OptionsHandle options(PQconninfoParse(uri.c_str(), &message));
    PQfreemem(message);
    if (!options) {
        throw ora::detailed(ora::Code::CannotResolveDatabase,
                            "not a valid PostgreSQL URI (postgresql://[host[:port]]/[dbname])");
    }
    for (const PQconninfoOption* option = options.get(); option->keyword; ++option) {
        for (std::string_view account : kAccountOptions) {
            if (option->val && *option->val && option->keyword == account) {
                throw ora::detailed(ora::Code::CannotResolveDatabase,
                                    "the database URI must not name a user or a password; they "
                                    "are given apart from it");
            }
        }
    }
}

// libpq says why a connection failed only in words: a refused account is told apart from a server
// that is not there by them.
bool accountRefused(std::string_view message) {
    return contains(message, "password authentication failed") ||
           contains(message, "authentication failed for user") ||
           (contains(message, "role \"") && contains(message, "does not exist")) ||
           contains(message, "no password supplied");
}

}  // namespace

bool isServerUri(std::string_view name) {
    return startsWith(name, "postgresql://") || startsWith(name, "postgres://");
}

std::string roleName(std::string_view oracleUser) {
    if (oracleUser.size() >= 2 && oracleUser.front() == '"' && oracleUser.back() == '"') {
        return std::string(oracleUser.substr(1, oracleUser.size() - 2));
    }
    return upperName(oracleUser);
}

std::string addressOf(PGconn* conn) {
    const char* host = PQhost(conn);
    const char* port = PQport(conn);
    const char* db = PQdb(conn);
    std::string address = host && *host ? host : "localhost";
    if (port && *port) {
        address += ":" + std::string(port);
    }
    if (db && *db) {
        address += "/" + std::string(db);
    }
    return address;
}

ConnHandle connect(const std::string& uri, const std::string& role, const std::string& password) {
    checkUri(uri);
    // Without a user or a password libpq would take PGUSER, PGPASSWORD or a password file.
    if (role.empty() || password.empty()) {
        throw ora::error(ora::Code::LogonDenied);
    }
    // Later keywords win over what the URI expands to; the URI's own connect_timeout wins over
    // the default given before it.
    const char* keywords[] = {
        "connect_timeout",           "dbname", "user", "password", "client_encoding", "options",
        "fallback_application_name", nullptr};
    const char* values[] = {"10",         uri.c_str(),
                            role.c_str(), password.c_str(),
                            "UTF8",       "-c DateStyle=ISO,YMD -c IntervalStyle=postgres",
                            "kavro",      nullptr};
    ConnHandle conn(PQconnectdbParams(keywords, values, 1));
    if (!conn) {
        throw ora::error(ora::Code::OutOfMemory);
    }
    if (PQstatus(conn.get()) != CONNECTION_OK) {
        const std::string_view message = PQerrorMessage(conn.get());
        // A locked account (a role that may not log in, or one our module refuses for its failed
        // logons) is told once its password was right.
        if (contains(message, "is not permitted to log in") || contains(message, "ORA-28000")) {
            throw ora::error(ora::Code::AccountLocked);
        }
        if (accountRefused(message)) {
            throw ora::error(ora::Code::LogonDenied);
        }
        if (contains(message, "database \"") && contains(message, "does not exist")) {
            throw ora::detailed(ora::Code::CannotResolveDatabase, addressOf(conn.get()));
        }
        throw ora::detailed(ora::Code::NoListener, addressOf(conn.get()));
    }
    // The server's notices (a long name shortened, an object that was not there to drop) are not
    // the client's to print: libpq would write them to the standard error of the host program.
    PQsetNoticeProcessor(
        conn.get(), [](void*, const char*) {}, nullptr);
    return conn;
}

}  // namespace kavro::engine::pg
