// The result of translating one Oracle statement: its kind, its SQLite text and parameters, and
// what the engine needs to run the kinds it handles itself (blocks, SET ROLE, account statements).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account_command.h"
#include "kavro/engine.h"
#include "row_lock.h"
#include "sequence_sql.h"
#include "write_steps.h"

namespace kavro::engine::dialect {

enum class StatementKind {
    Query,        // SELECT ... (rows)
    Dml,          // INSERT / UPDATE / DELETE
    Ddl,          // CREATE / DROP / ALTER of tables, indexes, views
    Transaction,  // COMMIT / ROLLBACK / SAVEPOINT / ROLLBACK TO
    Block,        // BEGIN ... END;
    SetRole,      // SET ROLE r IDENTIFIED BY p
    Account,      // CREATE USER / CREATE ROLE / ALTER USER / GRANT / REVOKE
    Sequence,     // CREATE SEQUENCE / DROP SEQUENCE
    Write,        // MERGE, INSERT ALL / INSERT FIRST: several SQLite statements as one
};

namespace plsql {
struct Program;
}

struct Translation {
    StatementKind kind = StatementKind::Query;
    // The SQLite statement (Query, Dml, Ddl, Transaction). Parameters appear as ?1, ?2, ... in
    // the order of `parameters`.
    std::string sql;
    // Distinct parameter names, upper-cased, without the colon, in order of first appearance.
    std::vector<std::string> parameters;
    // Query: per result column, a type known from the expression where SQLite cannot tell (the
    // column is SYSDATE or TO_DATE(...): DateTime); nullopt where the engine decides from the
    // declared type or the value. One entry per select item up to the first * or t.* (past it
    // the positions are unknown); columns without an entry have no hint.
    std::vector<std::optional<FieldType>> columnHints;
    // Query, Dml: the type of a bind decides a result's type (`date - :b`), so the statement is
    // translated again with the types of the values bound to it (NameLookup::bindTypes) before
    // it runs.
    bool typedByBinds = false;
    // Ddl of CREATE VIEW: the view's name as the SQLite statement writes it. The view's query is
    // only resolved when the view is read, so the runner reads it once before keeping the view.
    std::string createdView;
    // The names of the WITH tables anywhere in the statement (Query, Dml, Ddl, Block).
    std::vector<std::string> withTables;
    // Block: the block's declarations and statements; `parameters` are the caller's binds.
    std::shared_ptr<const plsql::Program> program;
    // Transaction: SAVEPOINT's or ROLLBACK TO's name as the user wrote it, empty for the others.
    std::string savepoint;
    // SetRole.
    std::string role;      // upper-cased
    std::string password;  // as Oracle takes it: unquoted upper-cased, quoted as written
    // Account.
    AccountCommand account;
    // Sequence.
    SequenceCommand sequence;
    // Write: the steps in order; their parameters are numbered as the statement's.
    std::vector<WriteStep> writeSteps;
    // Query: SELECT ... FOR UPDATE locks before it reads.
    RowLock rowLock;
};

}  // namespace kavro::engine::dialect
