// Opening, closing and creating databases; handles and their validation.
#include "catalogue.h"
#include "catalogue_rights.h"
#include "connection_impl.h"
#include "database_folder.h"
#include "dialect/values/ora_codes.h"
#include "handle_registry.h"
#include "kavro/sql_text.h"
#include "password_hash.h"
#include "pg/server_address.h"
#include "pg/server_connection.h"
#include "pg/server_database.h"
#include "sessions.h"
#include "statement_limits.h"

namespace kavro::engine {

namespace {

// Failed logons in a row after which an account locks until an administrator unlocks it.
constexpr int kFailedLogonLimit = 10;

// Wrong user and wrong password look the same, and take the same time, to the caller. A locked
// account is refused whatever the password (ORA-28000), as Oracle refuses it, and without the
// password being checked. The attempt is counted as a failure before the slow check, so that
// logons made at once cannot pass the limit; one that cannot be counted (a full disk) is refused
// unchecked, and so is a right password whose count cannot be cleared.
void authenticate(sqlite3* db, const std::string& upperUser, const std::string& password) {
    const auto stored = upperUser.empty() ? std::nullopt : catalogue::userPassword(db, upperUser);
    if (!stored) {
        verifyAgainstNothing(password, catalogue::passwordCost(db));
        throw ora::error(ora::Code::LogonDenied);
    }
    if (!catalogue::countLogonAttempt(db, upperUser, kFailedLogonLimit)) {
        throw ora::error(ora::Code::AccountLocked);
    }
    // Checked even when empty, so that it takes the time an unknown user's logon takes.
    const bool valid = verifyPassword(password, *stored);
    if (!valid || password.empty()) {
        catalogue::lockAtLimit(db, upperUser, kFailedLogonLimit);
        throw ora::error(ora::Code::LogonDenied);
    }
    catalogue::resetFailedLogons(db, upperUser);
}

}  // namespace

Connection& openDatabase(const std::string& dir, const std::string& user,
                         const std::string& password, Session& session) {
    // A bad setting is refused before anything is opened.
    const auto timeLimit = statementTimeLimit();
    if (pg::isServerUri(dir)) {
        auto server = std::make_unique<Connection::ServerImpl>(
            pg::connect(dir, pg::roleName(user), password));
        server->start(timeLimit);
        std::unique_ptr<Connection> connection(new Connection(
            sharedSession(session), session, dir, pg::roleName(user), std::move(server)));
        return handles::add(std::move(connection));
    }
    DbHandle db = folder::open(dir);
    const std::string upperUser = upperName(user);
    authenticate(db.get(), upperUser, password);
    std::unique_ptr<Connection> connection(
        new Connection(sharedSession(session), session, dir, upperUser, db.release()));
    connection->impl().start(timeLimit);
    return handles::add(std::move(connection));
}

void closeDatabase(Connection& connection) {
    const auto owned = handles::remove(connection.handle());
    if (!owned) {
        throw ora::detailed(ora::Code::NotLoggedOn, "the connection is not open");
    }
    // Waits for a call another thread has in progress; the object itself goes with the last share.
    if (auto* server = owned->server()) {
        server->close();
    } else {
        owned->impl().close();
    }
}

std::shared_ptr<Connection> leaseConnection(const void* handle) {
    if (!handle) {
        throw ora::detailed(ora::Code::NotLoggedOn, "no database handle given");
    }
    auto connection = handles::find(handle);
    if (!connection) {
        throw ora::detailed(ora::Code::NotLoggedOn, "not an open database handle");
    }
    return connection;
}

Connection& connectionFromHandle(const void* handle) {
    return *leaseConnection(handle);
}

void createDatabase(const std::string& dir, const std::string& adminUser,
                    const std::string& adminPassword, const DatabaseOptions& options) {
    if (pg::isServerUri(dir)) {
        pg::createServerDatabase(dir, adminUser, adminPassword);
        return;
    }
    folder::create(dir, adminUser, adminPassword, options.passwordHashIterations);
}

}  // namespace kavro::engine
