// Stored routines on a server: the routines of the server's catalogue (pg_proc) as the translator
// and the block interpreter ask for them, and the PostgreSQL text that makes one.
//
// A routine SCHEMA.NAME is the function or procedure "SCHEMA"."NAME", a packaged SCHEMA.PKG.NAME
// is "SCHEMA"."PKG.NAME"; each is SECURITY DEFINER with a search path of the server's own catalogue
// only, which is also how the catalogue's routines are told from any other function.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "pg_handles.h"

namespace kavro::engine::pg {

struct ServerRoutine {
    std::string name;  // SCHEMA.[PKG.]NAME, upper-case
    bool procedure = false;
    std::vector<std::string> parameters;  // upper-case, in call order
    std::string kinds;                    // per parameter 'n', 't' or 'd' (pg_builtins.h)
    std::string result;                   // a function's value: NUMBER, DATE, VARCHAR2 or CHAR
};

// The rows of kRoutinesQuery, by name.
class RoutineCatalogue {
  public:
    explicit RoutineCatalogue(const PGresult* rows);
    const ServerRoutine* find(std::string_view upperName) const;

  private:
    std::map<std::string, ServerRoutine, std::less<>> byName_;
};

// Every stored routine of the database: name, 'f' or 'p', parameter names (comma-separated),
// parameter kinds, the result's Oracle type.
extern const char* const kRoutinesQuery;

// The search path every routine runs with.
inline constexpr const char* kRoutineSearchPath = "pg_catalog, pg_temp";

// A name in double quotes, and one of our support schema's functions ("KAVRO_ORA"."NAME").
std::string quotedName(std::string_view name);
std::string supportFunction(std::string_view name);

// "SCHEMA"."[PKG.]NAME" of an upper-case SCHEMA.[PKG.]NAME.
std::string routineName(std::string_view upperName);

// The server's type of a parameter of declared Oracle type `type` ("" for none: text, as Oracle
// would take a value it is not told the type of) and its kind letter.
std::string parameterType(const std::string& type);
char parameterKind(const std::string& type);

// A value of `kind` handed to a parameter: `value` (an expression) converted as Oracle converts it.
std::string argumentAs(char kind, const std::string& value);

}  // namespace kavro::engine::pg
