// Oracle's column types in PostgreSQL's words: NUMBER(p,s) is numeric(p,s), DATE timestamp(0)
// (Oracle's DATE holds the time to the second), VARCHAR2 varchar, CHAR char, CLOB text, BLOB bytea.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kavro::engine::dialect {

// The server's type for an Oracle type name and its arguments as written ("NUMBER", "(15,2)";
// "VARCHAR2", "(40 CHAR)"); nullopt for a name that is no type the server is given.
std::optional<std::string> pgTypeOf(std::string_view upperName, std::string_view arguments);

// A whole declaration ("NUMBER(15,2)", "VARCHAR2(40 CHAR)") in the server's words; ORA-00902 for
// one that is no type.
std::string pgColumnType(std::string_view declaration);

// The Oracle declaration a server's column type stands for (numeric(15,2) is NUMBER(15,2),
// timestamp(0) is DATE, ...), as the typer reads a column's declared type; "" for a type no Oracle
// column is created with. `pgType` as format_type() writes it.
std::string oracleTypeOf(std::string_view pgType);

}  // namespace kavro::engine::dialect
