// The parsed form of an anonymous PL/SQL block: declarations, statements and exception handlers.
// Every piece of SQL in it (a statement, an expression, a condition) is already translated; its
// parameters named "$n" are the block's variables (slot n), "$n.FIELD" a field of the record in
// slot n, "$SQLCODE" / "$SQLERRM" the error being handled, and any other name a bind of the caller.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialect/translate/sql_types.h"
#include "dialect/translate/translation.h"

namespace kavro::engine::dialect::plsql {

using Sql = std::shared_ptr<const Translation>;

// A named exception: an ORA code (NO_DATA_FOUND is 1403, ...) or one the block declares, which is
// negative and unique in the program.
using ExceptionId = int;

enum class VariableKind {
    Scalar,     // NUMBER, VARCHAR2(n), DATE, ... or an anchored %TYPE
    Record,     // the row of a cursor FOR loop
    Exception,  // name EXCEPTION;
};

struct Variable {
    std::string name;  // upper-cased
    VariableKind kind = VariableKind::Scalar;
    DeclaredType type;      // Unknown: takes any value as it comes
    std::string typeText;   // as declared, for messages
    bool constant = false;  // CONSTANT: only its declaration assigns it
    bool notNull = false;
    Sql initial;  // SELECT <default> FROM DUAL, or null for Null
    // SELECT of the parameter $IN converted to `type` (rounded, checked for length), or null
    // when the variable takes values as they come.
    Sql store;
    ExceptionId exception = 0;
};

struct Statement;
using Statements = std::vector<Statement>;

struct Handler {
    std::vector<ExceptionId> exceptions;  // WHEN a OR b
    bool others = false;                  // WHEN OTHERS
    Statements body;
};

struct Block {
    std::vector<int> variables;  // the slots this block declares, in order
    Statements body;
    std::vector<Handler> handlers;
};

enum class StatementKind {
    Null,      // NULL;
    Assign,    // slot := sql (a SELECT of one value)
    If,        // conditions[i] THEN branches[i]; a further branch is the ELSE
    Loop,      // LOOP body END LOOP; with sql: WHILE sql LOOP
    ForRange,  // FOR slot IN [REVERSE] sql .. high LOOP body
    ForQuery,  // FOR slot IN (sql) LOOP body
    Exit,      // EXIT [WHEN sql]
    Continue,  // CONTINUE [WHEN sql]
    Sql,       // a SQL statement; into: SELECT ... INTO / RETURNING ... INTO targets
    Call,      // routine [(sql: SELECT the arguments FROM DUAL)]
    Raise,     // RAISE exception, or RAISE; (exception 0) inside a handler
    Block,     // a nested [DECLARE ...] BEGIN ... END;
};

// What a statement's INTO takes from the rows: SELECT INTO needs exactly one row (ORA-01403,
// ORA-01422), RETURNING INTO at most one (none leaves Nulls).
enum class IntoRule { None, ExactlyOne, AtMostOne };

struct Statement {
    StatementKind kind = StatementKind::Null;
    int slot = -1;
    Sql sql;
    Sql high;
    bool reverse = false;
    std::vector<Sql> conditions;  // If: each a SELECT 1 FROM DUAL WHERE <condition>
    std::vector<Statements> branches;
    Statements body;
    std::vector<int> into;
    IntoRule intoRule = IntoRule::None;
    std::string routine;
    ExceptionId exception = 0;
    std::shared_ptr<const plsql::Block> block;
};

struct Program {
    std::vector<Variable> variables;  // by slot
    Block main;
};

// The parameter name of a slot's value, and of a record's field.
std::string slotParameter(int slot);
std::string fieldParameter(int slot, const std::string& field);
inline constexpr const char* kSqlCodeParameter = "$SQLCODE";
inline constexpr const char* kSqlErrmParameter = "$SQLERRM";

// Calls `visit` with every translated SQL statement and routine name of `program` (what a stored
// routine's check prepares without running it).
void forEachStatement(const Program& program, const std::function<void(const Translation&)>& sql,
                      const std::function<void(const std::string&)>& routine);

}  // namespace kavro::engine::dialect::plsql
