// Runs translated statements to completion: the steps of blocks and of procedure bodies, SET
// ROLE and COMMIT / ROLLBACK. A query run this way has its rows read and dropped.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dialect/translate/translation.h"
#include "sqlite_handles.h"

namespace kavro::engine {

// The value of a named parameter (upper-cased, no colon); throws for a name it does not know.
using ParameterSource = std::function<Value(const std::string& upperName)>;

// True for the kinds SQLite runs itself (Query, Dml, Ddl); the others the engine runs.
bool preparesStatement(dialect::StatementKind kind);

// Account statements and SET ROLE change the rights a routine runs with, so a routine's body may
// not hold them: ORA-06550 for those, nothing for other statements.
void requireRoutineStatement(const dialect::Translation& translation);

// Resets `statement` and binds ?1.. to the values of `names`, in order.
void bindParameters(Statement& statement, const std::vector<std::string>& names,
                    const ParameterSource& values);

// Runs a translated statement of any kind to its end, a query's rows dropped; gives the rows a
// DML statement changed (0 for the other kinds). `prepared`, when given, is the statement a cursor
// already prepared from `translation`; otherwise one is prepared for this run. Cursors, blocks and
// procedure bodies all run their statements through here.
std::int64_t runTranslated(Connection::Impl& connection, const dialect::Translation& translation,
                           const ParameterSource& values, Statement* prepared = nullptr);

// Runs a block's steps in order as one unit: all of them, or, when one fails, none (the error
// then propagates).
void runBlock(Connection::Impl& connection, const dialect::Translation& block,
              const ParameterSource& values);

// Enables a role granted to the user whose password matches the stored hash.
void setRole(Connection::Impl& connection, const dialect::Translation& setRole);

// COMMIT or ROLLBACK: nothing to do when no transaction is open (autocommit is the connection's
// mode). Inside the outermost block they end the block's unit so far; deeper they are refused.
void endTransaction(Connection::Impl& connection, const dialect::Translation& statement);

}  // namespace kavro::engine
