/*
 * Converts Oracle column types to PostgreSQL type text and back. pgColumnType trims and
 * upper-cases a declaration, splits it at its first parenthesis, and passes the name and the rest
 * to pgTypeOf. pgTypeOf drops a CHAR or BYTE length unit and maps the name; a declaration whose
 * name has no mapping throws InvalidDatatype. oracleTypeOf reads the type text the server writes
 * and returns "" for a type it does not map.
 */
#include "pg_types.h"

#include <string>

#include "dialect/values/ora_codes.h"
#include "dialect/values/text_case.h"

namespace kavro::engine::dialect {

namespace {

// "(40 CHAR)" and "(40 BYTE)": the server counts characters only.
std::string withoutLengthUnit(std::string_view arguments) {
    std::string out(arguments);
    // Only the first occurrence of each of these four spellings is replaced, so "(40 CHAR)"
    // becomes "(40)"; arguments without a unit pass through unchanged.
    for (const char* unit : {" CHAR)", " BYTE)", " char)", " byte)"}) {
        const std::size_t at = out.find(unit);
        if (at != std::string::npos) {
            out.replace(at, std::string_view(unit).size(), ")");
        }
    }
    return out;
}

// Strips blanks only; other whitespace stays.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') {
        s.remove_prefix(1);
    }
    while (!s.empty() && s.back() == ' ') {
        s.remove_suffix(1);
    }
    return s;
}

}  // namespace

std::optional<std::string> pgTypeOf(std::string_view upperName, std::string_view arguments) {
    const std::string args = withoutLengthUnit(trimmed(arguments));
    if (upperName == "NUMBER" || upperName == "NUMERIC" || upperName == "DECIMAL") {
        // NUMBER(*, s) takes Oracle's largest precision.
        if (args.rfind("(*", 0) == 0) {
            // "(*,2)" keeps ",2)" after the first two characters, giving "numeric(38,2)".
            return "numeric(38" + args.substr(2);
        }
        return "numeric" + args;
    }
    if (upperName == "INTEGER" || upperName == "INT" || upperName == "SMALLINT") {
        // Any arguments written after these names are ignored.
        return std::string("numeric(38)");
    }
    if (upperName == "FLOAT" || upperName == "BINARY_DOUBLE") {
        return std::string("double precision");
    }
    if (upperName == "DATE") {
        return std::string("timestamp(0)");
    }
    if (upperName == "TIMESTAMP") {
        return "timestamp" + args;
    }
    if (upperName == "VARCHAR2" || upperName == "NVARCHAR2" || upperName == "VARCHAR") {
        return "varchar" + args;
    }
    if (upperName == "CHAR" || upperName == "NCHAR") {
        return "char" + args;
    }
    if (upperName == "CLOB" || upperName == "NCLOB" || upperName == "LONG") {
        return std::string("text");
    }
    if (upperName == "BLOB" || upperName == "RAW") {
        return std::string("bytea");
    }
    return std::nullopt;
}

std::string pgColumnType(std::string_view declaration) {
    const std::string upper = upperText(std::string(trimmed(declaration)));
    const std::size_t open = upper.find('(');
    // With no parenthesis, open is npos, so the whole text is the name and the arguments are
    // empty.
    const std::string name(trimmed(std::string_view(upper).substr(0, open)));
    const auto type =
        pgTypeOf(name, open == std::string::npos ? std::string_view()
                                                 : std::string_view(upper).substr(open));
    if (!type) {
        throw ora::error(ora::Code::InvalidDatatype);
    }
    return *type;
}

std::string oracleTypeOf(std::string_view pgType) {
    const std::size_t open = pgType.find('(');
    const std::string_view name = pgType.substr(0, open);
    const std::string args(open == std::string_view::npos ? std::string_view()
                                                          : pgType.substr(open));
    if (name == "numeric") {
        return "NUMBER" + args;
    }
    // Must precede the timestamp test, whose name also matches this text and would give
    // TIMESTAMP(0).
    if (pgType.rfind("timestamp(0) without time zone", 0) == 0) {
        return "DATE";
    }
    if (name == "timestamp") {
        // "(3) without time zone" keeps "(3)"; with no arguments find gives npos, npos + 1 wraps
        // to 0, and the result is plain "TIMESTAMP".
        return "TIMESTAMP" + args.substr(0, args.find(')') + 1);
    }
    if (name == "character varying") {
        return "VARCHAR2" + args;
    }
    if (name == "character") {
        return "CHAR" + args;
    }
    if (name == "text") {
        return "CLOB";
    }
    if (name == "bytea") {
        return "BLOB";
    }
    if (name == "double precision") {
        return "FLOAT";
    }
    return "";
}

}  // namespace kavro::engine::dialect
