// What the translator may ask of the database about names it cannot settle from the statement
// alone: stored routines, their parameters and the columns of tables.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "bind_types.h"

namespace kavro::engine::dialect {

// Tells the translator which dotted names are stored routines (upper-case, schema-qualified:
// "KAVRO.PKG_KAVRO.GET_EMPRESA").
using RoutineLookup = std::function<bool(std::string_view upperName)>;

// A stored routine's parameter names, upper-cased, in call order; nullopt when it is no routine.
using RoutineParameters =
    std::function<std::optional<std::vector<std::string>>(std::string_view upperName)>;

// The type a stored function declares it returns ("DATE", "NUMBER", ...); "" when it declares
// none.
using RoutineResult = std::function<std::string(std::string_view upperName)>;

// A stored routine's parameters as a server must be handed them: one letter per parameter ('n' a
// number, 't' text, 'd' a date; pg_builtins.h). nullopt when it is no routine; throws when the
// name cannot be called inside SQL (a procedure).
using RoutineParameterKinds = std::function<std::optional<std::string>(std::string_view upperName)>;

struct TableColumn {
    std::string name;          // as SQLite holds it (upper-cased unless quoted)
    std::string declaredType;  // as declared ("NUMBER(15,2)"), empty for a view's expression
};
// The columns of a table or view, in their order; `schema` is empty for a name written without
// one. nullopt when there is no such table.
using TableColumns = std::function<std::optional<std::vector<TableColumn>>(
    std::string_view upperSchema, std::string_view upperTable)>;

// What the translator may ask of the database: which names are routines, their parameters
// (named notation, p => v) and the columns of tables (to place an unqualified column of a
// (+) join). Each is optional; without it the translator refuses what needs it with an ORA error.
struct NameLookup {
    NameLookup() = default;
    template <typename F>
    requires std::is_constructible_v<RoutineLookup, F> NameLookup(F&& routines)
        : isRoutine(std::forward<F>(routines)) {}

    RoutineLookup isRoutine;
    RoutineParameters routineParameters;
    TableColumns tableColumns;
    RoutineResult routineResult;
    // The server's only: without it a call's arguments go as they are.
    RoutineParameterKinds routineParameterKinds;
    // Not the database's: what the caller knows of the statement's binds before it runs.
    BindTypes bindTypes;
};

}  // namespace kavro::engine::dialect
