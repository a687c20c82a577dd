/*
 * Reads the server's catalogue of stored routines and builds the PostgreSQL text that names and
 * calls them. kRoutinesQuery returns one row per security-definer function or procedure that runs
 * with the fixed search path, with its argument types already reduced to kind letters and its
 * return type to an Oracle type name. RoutineCatalogue keeps those rows keyed by name. The free
 * functions quote names, map a declared Oracle type to a server type and a kind letter, and wrap
 * an argument in the support schema's conversion for its kind.
 */
#include "server_routines.h"

#include <cassert>

#include "dialect/values/pg_builtins.h"

namespace kavro::engine::pg {

namespace {

// Empty pieces between adjacent commas are kept, so "A,,B" gives A, "", B, but the loop stops once
// the text is used up, so "A," gives only A and an empty text gives an empty list.
std::vector<std::string> commaSeparated(std::string_view text) {
    std::vector<std::string> out;
    while (!text.empty()) {
        const auto comma = text.find(',');
        out.emplace_back(text.substr(0, comma));
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    return out;
}

}  // namespace

// The type numbers in the CASE lists are the server's whole-number, float and numeric types (kind
// n, NUMBER) and its date and timestamp types (kind d, DATE); any other type is text, and a
// procedure's result column is empty.
const char* const kRoutinesQuery =
    "SELECT n.nspname || '.' || p.proname, p.prokind, "
    "COALESCE(array_to_string(p.proargnames, ','), ''), "
    "COALESCE((SELECT string_agg(CASE WHEN a.t IN (20, 21, 23, 700, 701, 1700) THEN 'n' "
    "WHEN a.t IN (1082, 1114, 1184) THEN 'd' ELSE 't' END, '' ORDER BY a.i) "
    "FROM unnest(p.proargtypes::oid[]) WITH ORDINALITY AS a(t, i)), ''), "
    "CASE WHEN p.prokind = 'p' THEN '' "
    "WHEN p.prorettype IN (20, 21, 23, 700, 701, 1700) THEN 'NUMBER' "
    "WHEN p.prorettype IN (1082, 1114, 1184) THEN 'DATE' "
    "WHEN p.prorettype = 1042 THEN 'CHAR' ELSE 'VARCHAR2' END "
    "FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace "
    "WHERE p.prosecdef AND p.prokind IN ('f', 'p') "
    "AND p.proconfig @> ARRAY['search_path=pg_catalog, pg_temp']";

std::string quotedName(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        // Each embedded double quote is doubled, so a"b becomes "a""b".
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return out + "\"";
}

std::string supportFunction(std::string_view name) {
    return quotedName(dialect::kPgSupportSchema) + "." + quotedName(name);
}

RoutineCatalogue::RoutineCatalogue(const PGresult* rows) {
    for (int row = 0; row < PQntuples(rows); ++row) {
        ServerRoutine routine;
        routine.name = PQgetvalue(rows, row, 0);
        routine.procedure = std::string_view(PQgetvalue(rows, row, 1)) == "p";
        routine.parameters = commaSeparated(PQgetvalue(rows, row, 2));
        routine.kinds = PQgetvalue(rows, row, 3);
        routine.result = PQgetvalue(rows, row, 4);
        // emplace leaves an existing entry in place, so when two rows share a name the first row
        // the server returned is the one kept.
        byName_.emplace(routine.name, std::move(routine));
    }
}

// The lookup is exact and case-sensitive; the transparent comparator lets a string_view be looked
// up without building a string, and the pointer lives as long as the catalogue.
const ServerRoutine* RoutineCatalogue::find(std::string_view upperName) const {
    const auto it = byName_.find(upperName);
    return it == byName_.end() ? nullptr : &it->second;
}

std::string routineName(std::string_view upperName) {
    const auto dot = upperName.find('.');
    assert(dot != std::string_view::npos && "a stored routine's name names its schema");
    // Only the first dot splits, so SCHEMA.PKG.NAME becomes "SCHEMA"."PKG.NAME".
    return quotedName(upperName.substr(0, dot)) + "." + quotedName(upperName.substr(dot + 1));
}

// timestamp(0) carries no fractional seconds; CHAR alone maps to character, and any other type,
// the empty one included, to text.
std::string parameterType(const std::string& type) {
    switch (parameterKind(type)) {
        case 'n':
            return "numeric";
        case 'd':
            return "timestamp(0)";
        default:
            return type == "CHAR" ? "character" : "text";
    }
}

char parameterKind(const std::string& type) {
    // INTEGER is a number as NUMBER is; VARCHAR2, CHAR, the empty type and anything else fall
    // through to text.
    if (type == "NUMBER" || type == "INTEGER") {
        return 'n';
    }
    return type == "DATE" ? 'd' : 't';
}

// value is pasted in unchanged, so it must already be a whole expression; kind d with $1 gives the
// support schema's "TEXT_TO_DATE"($1).
std::string argumentAs(char kind, const std::string& value) {
    switch (kind) {
        case 'n':
            return supportFunction("TO_NUMBER") + "(" + value + ")";
        case 'd':
            return supportFunction("TEXT_TO_DATE") + "(" + value + ")";
        default:
            return supportFunction("TO_CHAR") + "(" + value + ")";
    }
}

}  // namespace kavro::engine::pg
