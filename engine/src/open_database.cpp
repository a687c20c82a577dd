// Opening, closing and creating databases; handles and their validation.
#include "catalogue.h"
#include "catalogue_rights.h"
#include "connection_impl.h"
#include "database_folder.h"
#include "handle_registry.h"
#include "kavro/sql_text.h"
#include "password_hash.h"
#include "sessions.h"
#include "statement_limits.h"

namespace kavro::engine {

namespace {

// Failed logons in a row after which an account locks until an administrator unlocks it.
constexpr int kFailedLogonLimit = 10;

// Wrong user and wrong password look the same, and take the same time, to the caller. A locked
// account is refused whatever the password (ORA-28000), as Oracle refuses it.
void authenticate(sqlite3* db, const std::string& upperUser, const std::string& password) {
    const auto stored = upperUser.empty() ? std::nullopt : catalogue::userPassword(db, upperUser);
    const auto state = stored ? catalogue::logonState(db, upperUser) : std::nullopt;
    bool valid = false;
    if (stored) {
        valid = verifyPassword(password, *stored);
    } else {
        verifyAgainstNothing(password, catalogue::passwordCost(db));
    }
    if (state && state->locked) {
        throw Error(28000, "the account is locked");
    }
    if (!valid || password.empty()) {
        if (stored) {
            catalogue::recordFailedLogon(db, upperUser, kFailedLogonLimit);
        }
        throw Error(1017, "invalid username/password; logon denied");
    }
    if (state && state->failedLogons > 0) {
        catalogue::resetFailedLogons(db, upperUser);
    }
}

}  // namespace

Connection& openDatabase(const std::string& dir, const std::string& user,
                         const std::string& password, Session& session) {
    // A bad setting is refused before anything is opened.
    const auto timeLimit = statementTimeLimit();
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
        throw Error(1012, "not logged on: the connection is not open");
    }
    // Waits for a call another thread has in progress; the object itself goes with the last share.
    owned->impl().close();
}

std::shared_ptr<Connection> leaseConnection(const void* handle) {
    if (!handle) {
        throw Error(1012, "not logged on: no database handle given");
    }
    auto connection = handles::find(handle);
    if (!connection) {
        throw Error(1012, "not logged on: not an open database handle");
    }
    return connection;
}

Connection& connectionFromHandle(const void* handle) {
    return *leaseConnection(handle);
}

void createDatabase(const std::string& dir, const std::string& adminUser,
                    const std::string& adminPassword, const DatabaseOptions& options) {
    folder::create(dir, adminUser, adminPassword, options.passwordHashIterations);
}

}  // namespace kavro::engine
