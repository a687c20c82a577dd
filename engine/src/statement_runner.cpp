#include "statement_runner.h"

#include <cassert>

#include "account_commands.h"
#include "block_runner.h"
#include "catalogue.h"
#include "connection_impl.h"
#include "dialect/values/ora_codes.h"
#include "password_hash.h"
#include "routines.h"
#include "row_locks.h"
#include "savepoint.h"
#include "sequences.h"
#include "sqlite_errors.h"
#include "value_codec.h"
#include "write_runner.h"

namespace kavro::engine {

using dialect::StatementKind;

namespace {

void runInternal(Connection::Impl& connection, const std::string& sql) {
    AccessGuard::Internal internal(connection.access());
    Statement(connection.db(), sql).run();
}

// A block's unit of work: a savepoint released when every step succeeded, rolled back to when
// one failed.
class BlockSavepoint {
  public:
    explicit BlockSavepoint(Connection::Impl& connection)
        : connection_(connection),
          name_("KAVRO_BLOCK_" + std::to_string(connection.blockDepth + 1)),
          outer_(connection.blockDepth == 0 && sqlite3_get_autocommit(connection.db())),
          savepoint_(connection.db(), connection.access(), name_) {
        ++connection_.blockDepth;
        if (outer_) {
            connection_.outerUnit = name_;
        }
    }
    ~BlockSavepoint() {
        --connection_.blockDepth;
        if (outer_) {
            connection_.outerUnit.clear();
        }
    }
    BlockSavepoint(const BlockSavepoint&) = delete;
    BlockSavepoint& operator=(const BlockSavepoint&) = delete;

    void release() { savepoint_.release(); }

  private:
    Connection::Impl& connection_;
    std::string name_;
    bool outer_;
    Savepoint savepoint_;
};

// The last part of a name as the translator writes it (SCHEMA.NAME, "SCHEMA"."NAME"), unquoted.
std::string lastNamePart(std::string_view written) {
    if (written.empty() || written.back() != '"') {
        const auto dot = written.rfind('.');
        return std::string(written.substr(dot == std::string_view::npos ? 0 : dot + 1));
    }
    std::string part;
    for (std::size_t i = written.size() - 1; i-- > 0;) {
        if (written[i] == '"') {
            if (i == 0 || written[i - 1] != '"') {
                break;
            }
            --i;  // "" stands for one quote
        }
        part.insert(part.begin(), written[i]);
    }
    return part;
}

// A view's query is resolved only when the view is read: one that names a table it cannot reach
// would be kept, fail for every reader and break every later rename in its schema. It is read
// once, as the user who made it, before it is kept.
void createView(Connection::Impl& connection, const dialect::Translation& translation,
                Statement& create) {
    Savepoint unit(connection.db(), connection.access(), "KAVRO_CREATE_VIEW");
    create.run();
    // Its own name lends it no rights yet, whatever the connection knows of views.
    const std::vector<std::string> own{lastNamePart(translation.createdView)};
    WithTablesScope checked(connection.gate(), own);
    Statement(connection.db(), "SELECT * FROM " + translation.createdView);
    unit.release();
}

// SAVEPOINT and ROLLBACK TO. Outside a transaction each statement commits as it ends, which lets
// go of every savepoint: there is nothing to keep and nothing to roll back to.
void userSavepoint(Connection::Impl& connection, const dialect::Translation& statement) {
    const bool rollback = statement.sql.rfind("ROLLBACK", 0) == 0;
    const auto neverEstablished = [&statement] {
        return ora::error(ora::Code::SavepointNeverEstablished, {statement.savepoint});
    };
    if (sqlite3_get_autocommit(connection.db())) {
        if (rollback) {
            throw neverEstablished();
        }
        return;
    }
    const int rc = sqlite3_exec(connection.db(), statement.sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        if (rollback &&
            std::string_view(sqlite3_errmsg(connection.db())).starts_with("no such savepoint")) {
            throw neverEstablished();
        }
        throwSqliteError(connection.db(), rc);
    }
}

}  // namespace

bool preparesStatement(StatementKind kind) {
    switch (kind) {
        case StatementKind::Query:
        case StatementKind::Dml:
        case StatementKind::Ddl:
            return true;
        case StatementKind::Transaction:
        case StatementKind::Block:
        case StatementKind::SetRole:
        case StatementKind::Account:
        case StatementKind::Sequence:
        case StatementKind::Write:
            return false;
    }
    assert(!"unknown statement kind");
    return false;
}

void requireRoutineStatement(const dialect::Translation& translation) {
    if (translation.kind == StatementKind::SetRole || translation.kind == StatementKind::Account) {
        throw ora::error(ora::Code::PlsqlBlock,
                         {"line 1, column 1: PLS-00103: SET ROLE, GRANT, REVOKE and the statements "
                          "that make or change accounts cannot run inside a routine"});
    }
}

void bindParameters(Statement& statement, const std::vector<std::string>& names,
                    const ParameterSource& values) {
    statement.reset();
    // The translator numbers every parameter it names; SQLite sees no others.
    assert(sqlite3_bind_parameter_count(statement.get()) <= static_cast<int>(names.size()));
    const int count = sqlite3_bind_parameter_count(statement.get());
    for (int i = 0; i < count && i < static_cast<int>(names.size()); ++i) {
        bindValue(statement.get(), i + 1, values(names[static_cast<std::size_t>(i)]));
    }
}

std::int64_t runTranslated(Connection::Impl& connection, const dialect::Translation& translation,
                           const ParameterSource& values, Statement* prepared) {
    switch (translation.kind) {
        case StatementKind::Query:
        case StatementKind::Dml:
        case StatementKind::Ddl: {
            lockForUpdate(connection, translation.rowLock);
            WithTablesScope with(connection.gate(), translation.withTables);
            Statement own;
            if (!prepared) {
                own = connection.prepare(translation.sql);
                prepared = &own;
            }
            bindParameters(*prepared, translation.parameters, values);
            if (translation.createdView.empty()) {
                prepared->run();
            } else {
                createView(connection, translation, *prepared);
            }
            if (translation.kind == StatementKind::Ddl) {
                connection.forgetTranslations();  // they may know the old columns
            }
            return translation.kind == StatementKind::Dml ? sqlite3_changes64(connection.db()) : 0;
        }
        case StatementKind::Block:
            runBlock(connection, translation, values);
            return 0;
        case StatementKind::SetRole:
            if (connection.callDepth > 0) {
                requireRoutineStatement(translation);
            }
            setRole(connection, translation);
            return 0;
        case StatementKind::Account:
            if (connection.callDepth > 0) {
                requireRoutineStatement(translation);
            }
            runAccountCommand(connection, translation.account);
            return 0;
        case StatementKind::Transaction:
            endTransaction(connection, translation);
            return 0;
        case StatementKind::Sequence:
            runSequenceCommand(connection, translation.sequence);
            return 0;
        case StatementKind::Write:
            return runWriteSteps(connection, translation, values);
    }
    assert(!"unknown statement kind");
    return 0;
}

void runBlock(Connection::Impl& connection, const dialect::Translation& block,
              const ParameterSource& values) {
    assert(block.program);
    BlockSavepoint unit(connection);
    runProgram(connection, *block.program, values);
    unit.release();
}

void setRole(Connection::Impl& connection, const dialect::Translation& statement) {
    const std::string& role = statement.role;
    const std::string& user = connection.owner().user();
    AccessGuard::Internal internal(connection.access());
    const std::optional<PasswordHash> stored = catalogue::rolePassword(connection.db(), role);
    if (!stored) {
        throw ora::error(ora::Code::NoSuchRole, {role});
    }
    if (!catalogue::isGranted(connection.db(), role, user)) {
        throw ora::error(ora::Code::RoleNotGranted, {role});
    }
    // A role without a password is enabled without one. Wrong passwords are counted for the
    // connection; past the limit no password is checked on it any more, right or wrong.
    ConnectionRights& rights = connection.rights();
    if (!stored->hash.empty() && rights.rolePasswordsRefused()) {
        throw tooManyRolePasswords();
    }
    if (!stored->hash.empty() &&
        (statement.password.empty() || !verifyPassword(statement.password, *stored))) {
        rights.countWrongRolePassword();
        throw ora::error(ora::Code::RolePassword, {role});
    }
    // SET ROLE replaces the enabled roles.
    rights.setRole(connection.db(), role);
}

void endTransaction(Connection::Impl& connection, const dialect::Translation& statement) {
    if (!statement.savepoint.empty()) {
        userSavepoint(connection, statement);
        return;
    }
    if (connection.blockDepth > 0) {
        // Inside the outermost block, the block's unit is the transaction: COMMIT keeps what was
        // done so far and starts a new unit, ROLLBACK undoes it. Deeper, ending the transaction
        // would tear the enclosing units apart.
        const std::string& unit = connection.outerUnit;
        if (connection.blockDepth != 1 || unit.empty()) {
            throw ora::error(ora::Code::CommitInPlsql);
        }
        if (statement.sql.rfind("COMMIT", 0) == 0) {
            runInternal(connection, "RELEASE " + unit);
            runInternal(connection, "SAVEPOINT " + unit);
        } else {
            runInternal(connection, "ROLLBACK TO " + unit);
        }
        return;
    }
    if (sqlite3_get_autocommit(connection.db())) {
        return;
    }
    Statement(connection.db(), statement.sql).run();
}

}  // namespace kavro::engine
