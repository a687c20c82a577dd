// The parsed form of an Oracle-dialect statement: what the parser builds, the rewriter reshapes
// (routine calls, (+) outer joins) and the printer turns into SQLite's SQL.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "sql_types.h"

namespace kavro::engine::dialect::ast {

// One part of a name. Unquoted names are kept upper-cased, quoted ones as written, so two names
// are the same object exactly when their texts are equal (Oracle's rule).
struct Name {
    std::string text;
    bool quoted = false;
};

inline bool sameName(const Name& a, const Name& b) {
    return a.text == b.text;
}

struct Expr;
struct Select;
struct Window;
using ExprPtr = std::unique_ptr<Expr>;
using SelectPtr = std::unique_ptr<Select>;

enum class ExprKind {
    Number,  // text: as written
    String,  // text: the value (never empty: '' parses as Null); dateLiteral for DATE '...'
             // (text: the stored form)
    Null,
    Param,     // param: 1-based number
    Column,    // names: 1 to 3 parts; outerJoin: marked with (+)
    SysDate,   // SYSDATE
    User,      // USER
    Unary,     // text: "-" or "+"; args[0]
    Binary,    // text: operator (= <> < > <= >= + - * /); args[0], args[1]
    And,       // args: the conjuncts
    Or,        // args: the disjuncts
    Not,       // args[0]
    Concat,    // args: the operands of one || chain
    Function,  // names: the function's name (several parts until resolved); args; distinct;
               // starArgument for COUNT(*); window for OVER (...); withinGroup for LISTAGG's
               // WITHIN GROUP (ORDER BY ...); argumentNames for p => v
    Routine,   // names: a stored routine's name; args
    Case,      // args: [operand if hasOperand] then WHEN, THEN pairs, then [ELSE if hasElse]
    In,        // args[0] [NOT] IN (args[1..]) or (subquery)
    Between,   // args[0] [NOT] BETWEEN args[1] AND args[2]
    Like,      // args[0] [NOT] LIKE args[1] [ESCAPE args[2]]
    IsNull,    // args[0] IS [NOT] NULL
    Exists,    // EXISTS (subquery)
    Subquery,  // (subquery) as a value
    Tuple,     // (args...)
    Cast,      // CAST(args[0] AS text)
};

struct Expr {
    ExprKind kind = ExprKind::Null;
    std::string text;
    std::vector<Name> names;
    std::vector<ExprPtr> args;
    SelectPtr subquery;
    std::unique_ptr<Window> window;
    std::unique_ptr<Window> withinGroup;  // its order only
    std::unique_ptr<Window> keep;         // KEEP (DENSE_RANK FIRST | LAST ORDER BY ...): its order
    bool keepLast = false;                // ... LAST
    // Named notation (p => v): per argument, the parameter it names, "" for a positional one.
    // Empty when every argument is positional.
    std::vector<std::string> argumentNames;
    // A stored routine's call on a server: its parameters' kinds (NameLookup), "" elsewhere.
    std::string parameterKinds;
    // A comparison's collation where the typer chose one (blank-padded CHAR semantics, or plain
    // bytes where a CHAR column meets a VARCHAR2 value); "" for the operands' own. On an item of
    // an IN list: the collation it is compared with.
    std::string collation;
    // The value's type as the typer found it (Unknown before typing and where only the value
    // tells); what a printer that must say a type reads.
    SqlType type = SqlType::Unknown;
    int param = 0;
    bool outerJoin = false;
    bool negated = false;
    bool distinct = false;
    bool starArgument = false;
    bool hasOperand = false;
    bool hasElse = false;
    bool dateLiteral = false;
};

struct OrderItem {
    ExprPtr expr;
    std::string direction;  // "", "ASC" or "DESC"
    std::string nulls;      // "", "FIRST" or "LAST"
};

struct Window {
    std::vector<ExprPtr> partition;
    std::vector<OrderItem> order;
    std::string frame;  // ROWS / RANGE clause, already in SQLite's words
};

struct TableRef {
    std::vector<Name> name;  // [schema.]table; empty for an inline view
    SelectPtr subquery;      // inline view
    std::optional<Name> alias;
};

struct Join {
    std::string keyword;  // "JOIN", "LEFT JOIN", "CROSS JOIN", "NATURAL LEFT JOIN", ...
    TableRef table;
    ExprPtr on;
    std::vector<Name> usingColumns;
};

// One element of the FROM comma list: a table and the ANSI joins written after it.
struct FromItem {
    TableRef table;
    std::vector<Join> joins;
};

struct SelectItem {
    ExprPtr expr;  // null for * and t.*
    bool star = false;
    std::vector<Name> starQualifier;
    std::optional<Name> alias;
    // The expression's tokens [firstToken, endToken): Oracle names an unaliased expression
    // after its text.
    std::size_t firstToken = 0;
    std::size_t endToken = 0;
};

// START WITH / CONNECT BY of a query block: the rows form trees, walked depth first.
struct Hierarchy {
    ExprPtr startWith;                     // null: every row is a root
    ExprPtr connectBy;                     // reads the parent row through PRIOR
    bool noCycle = false;                  // NOCYCLE: a loop ends the branch instead of failing
    std::vector<OrderItem> siblingsOrder;  // ORDER SIBLINGS BY
};

struct SelectCore {
    bool distinct = false;
    std::vector<SelectItem> items;
    std::vector<FromItem> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
    // How many rows the block gives at most (its ROWNUM conditions), as SQLite's LIMIT; null for
    // no limit.
    ExprPtr rowLimit;
    // The block reads a column outside its groups while its GROUP BY or HAVING names a select-list
    // alias: refused by the typer, after the alias (no name there) is.
    bool ungrouped = false;
    std::unique_ptr<Hierarchy> hierarchy;  // null for a block without CONNECT BY
};

struct CommonTable {
    Name name;
    std::vector<Name> columns;
    SelectPtr query;
    bool notMaterialized = false;  // read as a view wherever it is named, so indexes serve
};

// OFFSET n ROWS FETCH {FIRST | NEXT} m [PERCENT] {ROW | ROWS} {ONLY | WITH TIES}.
struct Paging {
    ExprPtr offset;  // null: none skipped
    ExprPtr count;   // null: every row after the offset
    bool percent = false;
    bool withTies = false;
};

struct Select {
    std::vector<CommonTable> with;
    std::vector<SelectCore> cores;       // at least one
    std::vector<std::string> operators;  // between cores: UNION, UNION ALL, INTERSECT, EXCEPT
    std::vector<OrderItem> orderBy;
    std::unique_ptr<Paging> paging;  // null without OFFSET / FETCH
};

struct Target {
    std::vector<Name> name;  // [schema.]table
    std::optional<Name> alias;
};

struct Insert {
    Target target;
    std::vector<Name> columns;
    std::vector<ExprPtr> values;  // VALUES (...), or
    SelectPtr query;              // INSERT ... SELECT
};

struct Assignment {
    std::vector<Name> columns;  // one column, or several for (a, b) = (subquery)
    ExprPtr value;
    bool tuple = false;
};

struct Update {
    Target target;
    std::vector<Assignment> assignments;
    ExprPtr where;
};

struct Delete {
    Target target;
    ExprPtr where;
};

using Dml = std::variant<Insert, Update, Delete>;

}  // namespace kavro::engine::dialect::ast
