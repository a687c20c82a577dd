#include "keywords.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace kavro::engine::dialect {

namespace {

// Sorted, for binary search.
constexpr std::string_view kReserved[] = {
    "ACCESS",    "ADD",     "ALL",        "ALTER",      "AND",        "ANY",       "AS",
    "ASC",       "AUDIT",   "BETWEEN",    "BY",         "CHAR",       "CHECK",     "CLUSTER",
    "COLUMN",    "COMMENT", "COMPRESS",   "CONNECT",    "CREATE",     "CURRENT",   "DATE",
    "DECIMAL",   "DEFAULT", "DELETE",     "DESC",       "DISTINCT",   "DROP",      "ELSE",
    "EXCLUSIVE", "EXISTS",  "FILE",       "FLOAT",      "FOR",        "FROM",      "GRANT",
    "GROUP",     "HAVING",  "IDENTIFIED", "IMMEDIATE",  "IN",         "INCREMENT", "INDEX",
    "INITIAL",   "INSERT",  "INTEGER",    "INTERSECT",  "INTO",       "IS",        "LEVEL",
    "LIKE",      "LOCK",    "LONG",       "MAXEXTENTS", "MINUS",      "MLSLABEL",  "MODE",
    "MODIFY",    "NOAUDIT", "NOCOMPRESS", "NOT",        "NOWAIT",     "NULL",      "NUMBER",
    "OF",        "OFFLINE", "ON",         "ONLINE",     "OPTION",     "OR",        "ORDER",
    "PCTFREE",   "PRIOR",   "PUBLIC",     "RAW",        "RENAME",     "RESOURCE",  "REVOKE",
    "ROW",       "ROWID",   "ROWNUM",     "ROWS",       "SELECT",     "SESSION",   "SET",
    "SHARE",     "SIZE",    "SMALLINT",   "START",      "SUCCESSFUL", "SYNONYM",   "SYSDATE",
    "TABLE",     "THEN",    "TO",         "TRIGGER",    "UID",        "UNION",     "UNIQUE",
    "UPDATE",    "USER",    "VALIDATE",   "VALUES",     "VARCHAR",    "VARCHAR2",  "VIEW",
    "WHENEVER",  "WHERE",   "WITH",       "CASE",       "END",        "WHEN",      "EXCEPT",
};

// Keywords of joins and clauses that Oracle does not reserve but that cannot be an alias here.
constexpr std::string_view kClauseWords[] = {
    "CROSS", "FETCH", "FULL",  "INNER", "JOIN",  "LEFT",   "NATURAL",
    "OUTER", "RIGHT", "USING", "OVER",  "NULLS", "OFFSET",
};

const std::vector<std::string_view>& sortedReserved() {
    static const auto sorted = [] {
        std::vector<std::string_view> copy(std::begin(kReserved), std::end(kReserved));
        std::sort(copy.begin(), copy.end());
        return copy;
    }();
    return sorted;
}

}  // namespace

bool isReservedWord(std::string_view upper) {
    const auto& words = sortedReserved();
    return std::binary_search(words.begin(), words.end(), upper);
}

bool canBeAlias(std::string_view upper) {
    return !isReservedWord(upper) && std::find(std::begin(kClauseWords), std::end(kClauseWords),
                                               upper) == std::end(kClauseWords);
}

}  // namespace kavro::engine::dialect
