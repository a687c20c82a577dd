/*
 * Runs a connection either on a local database folder, through Impl, or on a PostgreSQL server,
 * through ServerImpl; exactly one of the two is built, and each public call branches on server_
 * and holds a CallLock on that side's gate for its whole length. Impl::start sets a local handle
 * up once, then refreshCatalogue, called before statements, compares the catalogue's data version
 * and the schema watch with what was last seen to reload routines, rights and views and to drop
 * cached translations. Catalogue work on the local side runs inside an AccessGuard::Internal
 * scope.
 */
#include "account_commands.h"
#include "catalogue.h"
#include "connection_impl.h"
#include "cursor_impl.h"
#include "denial.h"
#include "dialect/functions/registration.h"
#include "dialect/values/ora_codes.h"
#include "kavro/sql_text.h"
#include "password_hash.h"
#include "pg/server_accounts.h"
#include "pg/server_connection.h"
#include "savepoint.h"
#include "session_triggers.h"
#include "table_columns.h"

namespace kavro::engine {

// rights_ is built from the owner's user name; access_ is built from gate_ and rights_, so it
// relies on both being declared before it in the class.
Connection::Impl::Impl(Connection& owner, DbHandle db)
    : owner_(owner), db_(std::move(db)), rights_(owner.user()) {}

Connection::Impl::~Impl() {
    close();
}

void Connection::Impl::close() {
    gate_->close([this] {
        // Cursors may outlive their connection; they fail cleanly from here on.
        for (auto* cursor : cursors_) {
            // Each cursor drops its prepared statement here, before db_ is reset below, so that no
            // statement outlives the handle it was prepared on.
            cursor->connectionClosed();
        }
        cursors_.clear();
        // Emptied for the same reason as the cursors' statements: it is a prepared statement on
        // this handle.
        catalogueVersionQuery_ = Statement();
        db_.reset();
    });
}

void Connection::Impl::start(std::chrono::milliseconds callTimeLimit) {
    gate_->setTimeLimit(callTimeLimit);
    // The gate is given its limit and the handle before the first CallLock, so that the set-up
    // itself runs under them.
    gate_->watch(db());
    CallLock call(*gate_);
    {
        AccessGuard::Internal internal(access_);
        dialect::registerOracleFunctions(db(), owner_.user(),
                                         [] { return formatDateTime(serverNow()); });
        registerRoutineCaller(*this);
        registerSequenceFunctions(*this);
        Statement(db(), std::string("CREATE TEMP TABLE ") + kSessionStateTable +
                            "(NAME TEXT PRIMARY KEY, VALUE)")
            .run();
        installSessionSettings(db(), kSessionStateTable);
        catalogueVersionQuery_ = catalogue::dataVersionQuery(db());
        // The baseline for refreshCatalogue: routines and rights are read again only once the
        // version differs from this one.
        catalogueVersion_ = catalogue::dataVersion(catalogueVersionQuery_);
        routines_.replace(catalogue::routines(db()));
        // The answer is ignored: this call only matters as the starting point that later calls in
        // refreshCatalogue compare against.
        schemas_.changed(db());
        rights_.logon(db());
        rights_.reloadViews(db());
    }
    // Installed last and outside the Internal scope, after every set-up statement has run.
    access_.install(db());
}

std::shared_ptr<const dialect::Translation> Connection::Impl::translate(std::string_view sql,
                                                                        dialect::BindTypes binds) {
    dialect::NameLookup names = nameLookup();
    names.bindTypes = std::move(binds);
    // The bind types are part of the lookup passed to the cache, so one text with different bind
    // types can give different translations.
    return translations_.get(sql, names);
}

dialect::NameLookup Connection::Impl::nameLookup() {
    dialect::NameLookup names;
    // Each lambda captures this and reads routines_ when it is called, so it sees later reloads;
    // it is only valid while this Impl lives.
    names.isRoutine = [this](std::string_view upperName) {
        return routines_.find(upperName) != nullptr;
    };
    names.routineParameters =
        [this](std::string_view upperName) -> std::optional<std::vector<std::string>> {
        if (const Routine* routine = routines_.find(upperName)) {
            return routine->parameters;
        }
        return std::nullopt;
    };
    names.routineResult = [this](std::string_view upperName) -> std::string {
        const Routine* routine = routines_.find(upperName);
        return routine ? routine->returns : std::string();
    };
    names.tableColumns = [this](std::string_view schema, std::string_view table) {
        // Translation may run outside any Internal scope, so reading a table's columns opens its
        // own.
        AccessGuard::Internal internal(access_);
        return tableColumns(db(), schema, table);
    };
    return names;
}

void Connection::Impl::refreshCatalogue() {
    AccessGuard::Internal internal(access_);
    const auto version = catalogue::dataVersion(catalogueVersionQuery_);
    // The two checks are independent: with a stored version of 7 and a read version of 8, routines
    // and rights are read again; views are read again only when the schema watch reports a change.
    if (version != catalogueVersion_) {
        catalogueVersion_ = version;
        reloadRoutines();
        // Grants and revokes of other connections count from their next statement here.
        rights_.reload(db());
    }
    if (schemas_.changed(db())) {
        translations_.clear();
        rights_.reloadViews(db());
    }
}

Statement Connection::Impl::prepare(std::string_view sql) {
    // Cleared so that only a refusal raised during this prepare can trigger the retry; any other
    // error is rethrown as it is.
    deniedInUnknownView = false;
    try {
        return Statement(db(), sql);
    } catch (const Error&) {
        if (!deniedInUnknownView) {
            throw;
        }
    }
    {
        AccessGuard::Internal internal(access_);
        rights_.reloadViews(db());
    }
    // Only one retry: an error from this second prepare propagates to the caller.
    return Statement(db(), sql);
}

void Connection::Impl::reloadRoutines() {
    AccessGuard::Internal internal(access_);
    routines_.replace(catalogue::routines(db()));
    // A name that became (or stopped being) a routine translates differently now.
    translations_.clear();
}

Connection::Connection(std::shared_ptr<Session> keep, Session& session, std::string folder,
                       std::string user, sqlite3* db)
    : keep_(std::move(keep)),
      session_(&session),
      folder_(std::move(folder)),
      user_(std::move(user)),
      impl_(std::make_unique<Impl>(*this, DbHandle(db))) {}

// No Impl is made for a server connection; folder_ holds the server's URI instead of a folder.
Connection::Connection(std::shared_ptr<Session> keep, Session& session, std::string uri,
                       std::string user, std::unique_ptr<ServerImpl> server)
    : keep_(std::move(keep)),
      session_(&session),
      folder_(std::move(uri)),
      user_(std::move(user)),
      server_(std::move(server)) {}

Connection::~Connection() = default;

CallGate& Connection::gate() const {
    return server_ ? server_->gate() : impl_->gate();
}

namespace {

// Catalogue maintenance the server does not have yet.
void refuseOnServer(const Connection& connection, std::string_view what) {
    if (connection.isServer()) {
        throw ora::detailed(ora::Code::UnimplementedFeature,
                            std::string(what) + " on a PostgreSQL database");
    }
}

}  // namespace

void Connection::execute(std::string_view sql,
                         const std::vector<std::pair<std::string, Value>>& params) {
    // The cursor's constructor, bind and execute each take a CallLock on this same gate while this
    // one is held. The cursor goes at the end of the call, so a query's rows are never fetched
    // here.
    CallLock call(gate());
    Cursor cursor(*this, sql);
    for (const auto& [name, value] : params) {
        cursor.bind(name, value);
    }
    cursor.execute();
}

void Connection::cancel() {
    // Takes no CallLock, since the call being cancelled holds one.
    if (server_) {
        server_->cancel();
        return;
    }
    impl_->gate().cancel();
}

void Connection::createUser(const std::string& name, const std::string& password) {
    if (server_) {
        CallLock call(server_->gate());
        pg::createUser(*server_, name, password);
        return;
    }
    CallLock call(impl_->gate());
    AccessGuard::Internal internal(impl_->access());
    createUserAccount(*impl_, name, password);
}

void Connection::createRole(const std::string& name, const std::string& password) {
    // Checked before either side is chosen, so both refuse an empty role password alike.
    if (password.empty()) {
        throw ora::error(ora::Code::InvalidPassword);
    }
    if (server_) {
        CallLock call(server_->gate());
        pg::createRole(*server_, name, password);
        return;
    }
    CallLock call(impl_->gate());
    AccessGuard::Internal internal(impl_->access());
    createRoleAccount(*impl_, name, password);
}

void Connection::grantRole(const std::string& role, const std::string& user) {
    if (server_) {
        CallLock call(server_->gate());
        pg::grantRoles(*server_, {role}, {user});
        return;
    }
    CallLock call(impl_->gate());
    AccessGuard::Internal internal(impl_->access());
    grantRoles(*impl_, {role}, {user});
    // Only this connection's rights are read again at once; other connections pick the grant up
    // when refreshCatalogue sees the catalogue version change.
    impl_->rights().reload(impl_->db());
}

void Connection::createRoutine(const std::string& name, const std::string& kind,
                               const std::vector<std::string>& parameters,
                               const std::string& body) {
    // Built before the branch, so both sides get the same row from the same definition.
    const auto row = routineDefinition(name, kind, parameters, body);
    if (server_) {
        server_->createRoutine(row);
        return;
    }
    CallLock call(impl_->gate());
    // A routine runs with its owner's rights: only the owner of its schema may make it.
    if (!impl_->rights().session().owns(schemaOf(row.name))) {
        throw ora::error(ora::Code::InsufficientPrivileges);
    }
    // Stored first, so that a body may call the routine itself, and kept only when every statement
    // of its body can run.
    try {
        Savepoint unit(impl_->db(), impl_->access(), "KAVRO_CREATE_ROUTINE");
        {
            AccessGuard::Internal internal(impl_->access());
            catalogue::storeRoutine(impl_->db(), row);
        }
        // Reloaded so that checkRoutine can resolve the new routine, including calls of it from
        // its own body; this also clears the translations.
        impl_->reloadRoutines();
        checkRoutine(*impl_, row.name);
        unit.release();
    } catch (...) {
        // By now the savepoint's destructor has run without release, so the stored row is gone;
        // reloading makes the routines match the catalogue again.
        impl_->reloadRoutines();
        throw;
    }
}

bool Connection::hasRoutine(std::string_view upperName) const {
    if (server_) {
        CallLock call(server_->gate());
        return server_->findRoutine(upperName) != nullptr;
    }
    CallLock call(impl_->gate());
    return impl_->routine(upperName) != nullptr;
}

}  // namespace kavro::engine
