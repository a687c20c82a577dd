// Gives every expression of a statement its Oracle type, learned from the tables' declared
// column types (through inline views, WITH tables and subqueries), literals and built-ins, and
// makes Oracle's conversions explicit in the tree before it is printed:
// - a comparison of a number or date with text converts the text (TO_NUMBER, ORA_TEXT_TO_DATE,
//   by the session's settings), and a bind compared with a number or date is converted the same
//   way; comparisons of like types stay as written, so SQLite keeps its indexes;
// - a date shown as text (||, TO_CHAR without a format, text functions) uses the session's date
//   format (ORA_DATE_TEXT);
// - DECODE, NVL and their kind take the type of their first result; CASE refuses mixed types
//   (ORA-00932); UNION and its kind refuse columns of different types (ORA-01790);
// - INSERT and UPDATE pass every value through the check of its column's declared type
//   (ORA_STORE_NUMBER, ORA_STORE_TEXT, ORA_STORE_DATE).
// Where a type is not known (no lookup, binds, routines) the expression is left as it is.
#pragma once

#include <vector>

#include "ast.h"
#include "name_lookup.h"
#include "sql_types.h"

namespace kavro::engine::dialect {

// The types of the query's result columns, up to the first column whose position is not known
// (a * over a table the lookup does not know).
std::vector<SqlType> typeQuery(ast::Select& select, const TableColumns& columns);
void typeDml(ast::Dml& statement, const TableColumns& columns);

// What the typer may know besides the tables' columns: the result types stored functions declare,
// and per bind (by parameter number, from 1) its type where something tells it.
struct TypingHints {
    RoutineResult routineResult;
    std::vector<SqlType> binds;
};

struct Typing {
    std::vector<SqlType> columns;  // as typeQuery gives them; empty for DML
    // A bind of unknown type decides a result's type (`date - :b` is a number for a bound date,
    // a date for a bound number): typed again with the bound values' types, the statement gets
    // Oracle's type for it.
    bool bindsDecide = false;
};

Typing typeQuery(ast::Select& select, const TableColumns& columns, const TypingHints& hints);
Typing typeDml(ast::Dml& statement, const TableColumns& columns, const TypingHints& hints);

}  // namespace kavro::engine::dialect
