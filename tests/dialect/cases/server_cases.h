// Tables of Oracle's answers that hold wherever the dialect runs: the embedded engine's runner
// (dialect_tests) and the PostgreSQL server's (pg_dialect_tests) take the same lists.
#pragma once

#include <string>
#include <vector>

#include "case_table.h"

namespace kavro::test {

// Tables with a few rows each, in Oracle's dialect: items (NUMBER, VARCHAR2, DATE, CHAR columns,
// a row of Nulls) and their parts.
const std::vector<std::string>& itemsFixture();

// Queries on the fixture: types, Nulls, joins, row limits, groups.
std::vector<SqlCase> itemQueryCases();
// Oracle's answers where a server's own differ: empty text, ||, days, rounding, conversions.
std::vector<SqlCase> oracleAnswerCases();
// Dates: months, last days, ROUND and TRUNC, the session's default format.
std::vector<SqlCase> dateFunctionCases();

}  // namespace kavro::test
