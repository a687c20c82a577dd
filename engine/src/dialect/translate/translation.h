// The result of translating one Oracle statement: its kind, its SQLite text and parameters, and
// what the engine needs to run the kinds it handles itself (blocks, SET ROLE, account statements).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account_command.h"
#include "kavro/engine.h"

namespace kavro::engine::dialect {

enum class StatementKind {
    Query,        // SELECT ... (rows)
    Dml,          // INSERT / UPDATE / DELETE
    Ddl,          // CREATE / DROP / ALTER of tables, indexes, views
    Transaction,  // COMMIT / ROLLBACK
    Block,        // BEGIN ... END;
    SetRole,      // SET ROLE r IDENTIFIED BY p
    Account,      // CREATE USER / CREATE ROLE / ALTER USER / GRANT / REVOKE
};

struct Translation;

// One step of an anonymous block, in order.
struct BlockStep {
    // A routine call: its upper-cased name and its arguments, each a SQLite expression that may
    // use the block's parameters (numbered as in Translation::parameters).
    std::string routine;
    std::vector<std::string> arguments;
    // Otherwise a statement (INSERT / UPDATE / DELETE, or COMMIT / ROLLBACK): its translation,
    // whose `parameters` are the whole block's, so its ?N mean the same as in the arguments.
    // Exactly one of routine / statement is set.
    std::shared_ptr<const Translation> statement;
};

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
    // Block.
    std::vector<BlockStep> steps;
    // SetRole.
    std::string role;      // upper-cased
    std::string password;  // as Oracle takes it: unquoted upper-cased, quoted as written
    // Account.
    AccountCommand account;
};

}  // namespace kavro::engine::dialect
