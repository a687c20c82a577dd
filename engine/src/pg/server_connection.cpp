#include "server_connection.h"

#include <cassert>
#include <cstdlib>
#include <utility>

#include "dialect/functions/pg_support_accounts.h"
#include "dialect/translate/alter_session.h"
#include "dialect/translate/pg_temporary.h"
#include "dialect/translate/pg_types.h"
#include "dialect/translate/printer.h"
#include "dialect/translate/target.h"
#include "dialect/values/ora_codes.h"
#include "dialect/values/pg_builtins.h"
#include "dialect/values/session_settings.h"
#include "kavro/sql_text.h"
#include "server_address.h"
#include "server_catalogue.h"
#include "server_cursor.h"
#include "server_errors.h"
#include "server_privileges.h"
#include "server_values.h"

namespace kavro::engine {

namespace {

// The savepoint each statement inside a transaction runs under.
constexpr const char* kStatementUnit = "kavro_statement";

bool startsWithWord(std::string_view text, std::string_view word) {
    return text.size() >= word.size() && upperName(text.substr(0, word.size())) == word;
}

}  // namespace

Connection::ServerImpl::ServerImpl(pg::ConnHandle conn)
    : conn_(std::move(conn)), canceller_(PQgetCancel(conn_.get()), &PQfreeCancel) {}

Connection::ServerImpl::~ServerImpl() {
    close();
}

void Connection::ServerImpl::close() {
    gate_->close([this] {
        for (auto* cursor : cursors_) {
            cursor->connectionClosed();
        }
        cursors_.clear();
        // Ending the server session rolls back whatever the user left open, as Oracle does for a
        // session that ends without COMMIT.
        conn_.reset();
    });
}

void Connection::ServerImpl::start(std::chrono::milliseconds callTimeLimit) {
    // The whole of a block's call has the limit too, its loops stopping between statements.
    gate_->setTimeLimit(callTimeLimit);
    CallLock call(*gate_);
    // Every translated statement may call our functions: a database without them was never made
    // ready for the engine, and is refused by name rather than at its first statement.
    auto prepared = exec(
        "SELECT to_regnamespace($1) IS NOT NULL, EXISTS (SELECT 1 FROM pg_catalog.pg_event_trigger "
        "WHERE evtname = $2 AND evtenabled <> 'D')",
        {Value("\"" + std::string(dialect::kPgSupportSchema) + "\""),
         Value(dialect::kPgSchemaChannel)});
    if (std::string_view(PQgetvalue(prepared.get(), 0, 0)) != "t") {
        throw ora::detailed(ora::Code::CannotResolveDatabase,
                            pg::addressOf(conn()) +
                                " is not a database of this engine (createDatabase prepares it)");
    }
    // The session's formats start as the embedded engine's do; ALTER SESSION and the routines
    // that set them change these settings of the session.
    const dialect::SessionSettings defaults;
    const std::string numeric{defaults.numeric.decimal, defaults.numeric.group};
    exec(
        "SELECT set_config($1, $2, false), set_config($3, $4, false), "
        "set_config('statement_timeout', $5, false)",
        {Value(dialect::pgSettingName("NLS_DATE_FORMAT")), Value(defaults.dateFormat),
         Value(dialect::pgSettingName("NLS_NUMERIC_CHARACTERS")), Value(numeric),
         Value(std::to_string(callTimeLimit.count()))});
    // The rows of sessions that ended go, and the accounts the server refused for their failed
    // logons become locked ones of the catalogue, so that the lock outlives the server's memory.
    exec("SELECT " + dialect::quoteName(dialect::kPgSupportSchema) +
         ".\"FORGET_ENDED_SESSIONS\"(), " + dialect::kLockFailedAccounts);
    // Translations are kept where the database says when they may no longer fit.
    schemaAnnounced_ = std::string_view(PQgetvalue(prepared.get(), 0, 1)) == "t";
    if (schemaAnnounced_) {
        exec(std::string("LISTEN ") + dialect::kPgSchemaChannel);
    }
}

void Connection::ServerImpl::cancel() {
    // PQcancel is safe from any thread and from a signal handler; a request between commands
    // would stop the next one, so it is only sent while one is on its way. A block's loop stops
    // between its statements.
    gate_->cancel();
    if (busy_.load() && canceller_) {
        char message[256];
        PQcancel(canceller_.get(), message, sizeof message);
    }
}

pg::ResultHandle Connection::ServerImpl::exec(const std::string& sql,
                                              const std::vector<Value>& values) {
    assert(conn_);
    const pg::Parameters parameters(values);
    busy_.store(true);
    pg::ResultHandle result(PQexecParams(conn(), sql.c_str(), parameters.count(),
                                         parameters.types(), parameters.values(),
                                         parameters.lengths(), parameters.formats(), 0));
    busy_.store(false);
    const auto status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        deniedRelation_ = pg::deniedRelation(result.get());
        throw pg::serverError(conn(), result.get());
    }
    return result;
}

Error Connection::ServerImpl::asOracleHidesIt(const Error& error) {
    const auto relation = std::exchange(deniedRelation_, std::nullopt);
    if (!relation || error.code() != static_cast<int>(ora::Code::InsufficientPrivileges)) {
        return error;
    }
    auto held = exec(pg::kAnyPrivilegeQuery, {Value(*relation)});
    return std::string_view(PQgetvalue(held.get(), 0, 0)) == "t"
               ? error
               : ora::error(ora::Code::NoSuchTable);
}

pg::ResultHandle Connection::ServerImpl::unit(const std::string& sql,
                                              const std::vector<Value>& values) {
    if (!inTransaction()) {
        try {
            return exec(sql, values);
        } catch (const Error& e) {
            throw asOracleHidesIt(e);
        }
    }
    pg::ResultHandle result;
    underSavepoint([&] { result = exec(sql, values); });
    return result;
}

void Connection::ServerImpl::underSavepoint(const std::function<void()>& steps) {
    exec(std::string("SAVEPOINT ") + kStatementUnit);
    try {
        steps();
    } catch (const Error& e) {
        exec(std::string("ROLLBACK TO SAVEPOINT ") + kStatementUnit);
        exec(std::string("RELEASE SAVEPOINT ") + kStatementUnit);
        throw asOracleHidesIt(e);
    } catch (...) {
        exec(std::string("ROLLBACK TO SAVEPOINT ") + kStatementUnit);
        exec(std::string("RELEASE SAVEPOINT ") + kStatementUnit);
        throw;
    }
    exec(std::string("RELEASE SAVEPOINT ") + kStatementUnit);
}

std::shared_ptr<const dialect::Translation> Connection::ServerImpl::translate(
    std::string_view sql, dialect::BindTypes binds) {
    if (!schemaAnnounced_) {
        return translateAfresh(sql, std::move(binds));
    }
    takeAnnouncements();
    dialect::NameLookup names = nameLookup();
    names.bindTypes = std::move(binds);
    return translations_.get(sql, names);
}

std::shared_ptr<const dialect::Translation> Connection::ServerImpl::translateAfresh(
    std::string_view sql, dialect::BindTypes binds) {
    dialect::NameLookup names = nameLookup();
    names.bindTypes = std::move(binds);
    return std::make_shared<const dialect::Translation>(
        dialect::translate(sql, names, dialect::Target::Postgres));
}

void Connection::ServerImpl::forgetTranslations() {
    translations_.clear();
    routines_.reset();
}

void Connection::ServerImpl::takeAnnouncements() {
    // Reads what the server sent meanwhile without waiting; the announcements of changes
    // committed while this connection was idle are there.
    PQconsumeInput(conn());
    bool changed = false;
    while (PGnotify* announcement = PQnotifies(conn())) {
        PQfreemem(announcement);
        changed = true;
    }
    if (changed) {
        forgetTranslations();
    }
}

std::optional<std::vector<dialect::TableColumn>> Connection::ServerImpl::tableColumns(
    std::string_view schema, std::string_view table) {
    auto result = exec(pg::kTableColumnsQuery, {Value(pg::qualifiedName(schema, table))});
    const int rows = PQntuples(result.get());
    if (rows == 0) {
        return std::nullopt;
    }
    std::vector<dialect::TableColumn> columns;
    for (int row = 0; row < rows; ++row) {
        columns.push_back({PQgetvalue(result.get(), row, 0),
                           dialect::oracleTypeOf(PQgetvalue(result.get(), row, 1))});
    }
    return columns;
}

std::int64_t Connection::ServerImpl::run(const dialect::Translation& translation,
                                         const std::vector<Value>& values) {
    using Kind = dialect::StatementKind;
    switch (translation.kind) {
        case Kind::Dml:
        case Kind::Ddl:
        case Kind::Sequence: {
            auto result = unit(translation.sql, values);
            if (translation.kind != Kind::Dml) {
                // Seen at once by this session; the others hear of it when it commits.
                forgetTranslations();
            }
            settleAutocommit();
            const char* affected = PQcmdTuples(result.get());
            return affected && *affected ? std::strtoll(affected, nullptr, 10) : 0;
        }
        case Kind::Transaction:
            transactionStatement(translation.sql, translation.savepoint);
            return 0;
        case Kind::Query:
            assert(!"queries are read through a server cursor");
            return 0;
        case Kind::Block:
            runBlock(translation, values);
            return 0;
        case Kind::SetRole:
            pg::setRole(*this, translation);
            return 0;
        case Kind::Account:
            pg::runAccountCommand(*this, translation.account);
            return 0;
    }
    return 0;
}

void Connection::ServerImpl::asOneUnit(const std::function<void()>& steps) {
    if (!inTransaction()) {
        exec("BEGIN");
        try {
            steps();
        } catch (...) {
            exec("ROLLBACK");
            throw;
        }
        exec("COMMIT");
        return;
    }
    underSavepoint(steps);
    settleAutocommit();
}

void Connection::ServerImpl::settleAutocommit() {
    if (cursorTransaction_ && !userTransaction_) {
        exec("COMMIT");
        cursorTransaction_ = false;
        afterCommit();
    }
}

void Connection::ServerImpl::afterCommit() {
    for (auto* cursor : cursors_) {
        cursor->committed();
    }
}

void Connection::ServerImpl::keepCursorsThroughRollback() {
    for (auto* cursor : cursors_) {
        cursor->readRestBeforeRollback();
    }
}

void Connection::ServerImpl::transactionStatement(const std::string& sql,
                                                  const std::string& savepoint) {
    if (startsWithWord(sql, "COMMIT")) {
        commit();
    } else if (startsWithWord(sql, "ROLLBACK TO")) {
        // Savepoints are the user's transaction's; outside one there is none to go back to.
        if (!userTransaction_) {
            throw ora::error(ora::Code::SavepointNeverEstablished, {savepoint});
        }
        keepCursorsThroughRollback();
        exec(sql);
        pg::restoreRole(*this);
    } else if (startsWithWord(sql, "ROLLBACK")) {
        rollback();
    } else {
        // SAVEPOINT (or RELEASE): a savepoint outside a transaction begins one, as in Oracle.
        if (!userTransaction_) {
            begin();
        }
        exec(sql);
    }
}

void Connection::ServerImpl::begin() {
    if (userTransaction_) {
        throw ora::error(ora::Code::SetTransactionFirst);
    }
    // The cursors' transaction has changed nothing: the user's goes on in it.
    if (!cursorTransaction_) {
        exec("BEGIN");
    }
    cursorTransaction_ = false;
    userTransaction_ = true;
}

void Connection::ServerImpl::commit() {
    if (!inTransaction()) {
        return;
    }
    exec("COMMIT");
    userTransaction_ = false;
    cursorTransaction_ = false;
    afterCommit();
}

void Connection::ServerImpl::rollback() {
    if (!inTransaction()) {
        return;
    }
    keepCursorsThroughRollback();
    exec("ROLLBACK");
    userTransaction_ = false;
    cursorTransaction_ = false;
    pg::restoreRole(*this);
}

std::string Connection::ServerImpl::declare(const std::string& sql,
                                            const std::vector<Value>& values) {
    if (!inTransaction()) {
        exec("BEGIN");
        cursorTransaction_ = true;
    }
    std::string name = "kavro_cursor_" + std::to_string(++cursorCount_);
    try {
        unit("DECLARE " + name + " NO SCROLL CURSOR WITH HOLD FOR " + sql, values);
    } catch (const Error&) {
        endIdleCursorTransaction();
        throw;
    }
    return name;
}

pg::ResultHandle Connection::ServerImpl::fetch(const std::string& name, int rows) {
    // A failure on a row (a division by zero in the select list) ends the cursor alone.
    auto result = unit(rows > 0 ? "FETCH FORWARD " + std::to_string(rows) + " FROM " + name
                                : "FETCH ALL FROM " + name,
                       {});
    rowsReceived += static_cast<std::uint64_t>(PQntuples(result.get()));
    return result;
}

void Connection::ServerImpl::release(const std::string& name) {
    try {
        unit("CLOSE " + name, {});
    } catch (const Error&) {
        // A cursor that failed on a row went with the failure.
    }
    endIdleCursorTransaction();
}

void Connection::ServerImpl::endIdleCursorTransaction() {
    // The last cursor of a transaction of their own ends it: nothing was changed in it.
    if (!cursorTransaction_ || userTransaction_) {
        return;
    }
    for (auto* cursor : cursors_) {
        if (cursor->holdsServerCursor()) {
            return;
        }
    }
    settleAutocommit();
}

}  // namespace kavro::engine
