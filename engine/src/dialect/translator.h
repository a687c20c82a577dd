// Translation of the Oracle dialect into SQLite's. Tokenizer-based: strings, quoted identifiers,
// comments and :params are respected. Unsupported syntax raises kavro::engine::Error, never a
// silent mistranslation.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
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

// Tells the translator which dotted names are stored routines (upper-case, schema-qualified:
// "KAVRO.PKG_KAVRO.GET_EMPRESA").
using RoutineLookup = std::function<bool(std::string_view upperName)>;

// A stored routine's parameter names, upper-cased, in call order; nullopt when it is no routine.
using RoutineParameters =
    std::function<std::optional<std::vector<std::string>>(std::string_view upperName)>;

struct TableColumn {
    std::string name;          // as SQLite holds it (upper-cased unless quoted)
    std::string declaredType;  // as declared ("NUMBER(15,2)"), empty for a view's expression
};
// The columns of a table or view, in their order; `schema` is empty for a name written without
// one. nullopt when there is no such table.
using TableColumns = std::function<std::optional<std::vector<TableColumn>>(
    std::string_view upperSchema, std::string_view upperTable)>;

// What the translator may ask of the database: which names are routines, their parameters
// (named notation, p => v) and the columns of tables (to place an unqualified column of a
// (+) join). Each is optional; without it the translator refuses what needs it with an ORA error.
struct NameLookup {
    NameLookup() = default;
    template <typename F>
    requires std::is_constructible_v<RoutineLookup, F> NameLookup(F&& routines)
        : isRoutine(std::forward<F>(routines)) {}

    RoutineLookup isRoutine;
    RoutineParameters routineParameters;
    TableColumns tableColumns;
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

// Translates one statement (a trailing ';' is allowed except in blocks, where it is required after
// END). Routine calls inside SQL expressions become ORA_CALL('NAME', args...). Failures raise
// kavro::engine::Error with an ORA code; messages never quote a SET ROLE statement.
Translation translate(std::string_view oracleSql, const NameLookup& names);

// Splits a script into its statements at each ';' outside strings, quoted names and comments.
// Plain statements come without their ';'; an anonymous block (BEGIN ... END;) stays whole, with
// the ';' after END. Text before the first token of a statement (blanks, comments) is left out.
// Malformed text raises the tokenizer's errors (ORA-01756, ...).
std::vector<std::string> splitStatements(std::string_view script);

// Caches translations by text; the same text translates once. SET ROLE and the account statements
// are never cached (they may hold a password), nor are failures. A connection clears it when a
// table's definition changes. Bounded: the least recently used entries go first. Safe to share
// between threads.
class TranslationCache {
  public:
    explicit TranslationCache(std::size_t capacity = 256);

    std::shared_ptr<const Translation> get(std::string_view oracleSql, const NameLookup& names);
    // Forgets every entry (e.g. when a routine is created, which can change a translation).
    void clear();

  private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace kavro::engine::dialect
