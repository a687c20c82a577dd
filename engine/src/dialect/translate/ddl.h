// CREATE / DROP / ALTER of tables, indexes and views. Oracle's column types (NUMBER(p,s),
// VARCHAR2(n), DATE, BLOB, CLOB) pass through: SQLite takes any type name. Names are upper-cased
// like everywhere else; a view's query is translated as a query.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "name_lookup.h"
#include "param_table.h"
#include "target.h"
#include "tokenizer.h"

namespace kavro::engine::dialect {

// CREATE GLOBAL TEMPORARY TABLE becomes a virtual table of this module, its first argument the
// ON COMMIT clause, the others the column and constraint definitions.
inline constexpr const char* kTemporaryTableModule = "KAVRO_GLOBAL_TEMPORARY";
inline constexpr const char* kPreserveRows = "ON COMMIT PRESERVE ROWS";
inline constexpr const char* kDeleteRows = "ON COMMIT DELETE ROWS";

struct DdlText {
    std::string sql;
    // CREATE VIEW: the view's name as SQLite writes it ("KAVRO"."V"); empty otherwise.
    std::string createdView;
};

// For Target::Postgres, column types are the server's (pg_types.h) and every name is quoted.
DdlText translateDdl(const std::vector<Token>& tokens, std::size_t begin, std::size_t end,
                     const NameLookup& names, ParamTable& params, Target target = Target::Sqlite);

}  // namespace kavro::engine::dialect
