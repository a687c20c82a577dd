// Stored routines: SQL bodies kept in the catalogue and run on the calling connection. A FUNCTION
// is one SELECT giving one value; a PROCEDURE is statements separated by ';'. Inside a body the
// routine's parameters are bound by name (:p_empresa).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue.h"
#include "kavro/engine.h"

namespace kavro::engine {

enum class RoutineKind { Function, Procedure };

struct Routine {
    std::string name;  // upper-cased, schema-qualified
    RoutineKind kind = RoutineKind::Function;
    std::vector<std::string> parameters;  // upper-cased, in call order
    // Per parameter its declared type (NUMBER, INTEGER, DATE, VARCHAR2, CHAR), "" for none: an
    // argument is converted to it before the body runs.
    std::vector<std::string> types;
    std::string body;
    // A FUNCTION's declared result type (as `types`), "" for none: its value is converted to it,
    // and a call of it in SQL has that type.
    std::string returns;
};

// The connection's copy of the catalogue's routines.
class RoutineStore {
  public:
    void replace(const std::vector<catalogue::RoutineRow>& rows);
    const Routine* find(std::string_view upperName) const;
    // True for a routine's name and for the name of a package holding routines.
    bool holds(std::string_view upperName) const;

  private:
    std::map<std::string, Routine, std::less<>> byName_;
};

// Validates a routine's definition and gives its catalogue row (names upper-cased). A parameter
// is "name" or "name TYPE"; the row keeps "NAME:TYPE". `kind` is PROCEDURE, FUNCTION or
// "FUNCTION RETURN TYPE".
catalogue::RoutineRow routineDefinition(const std::string& name, const std::string& kind,
                                        const std::vector<std::string>& parameters,
                                        const std::string& body);

// Checks that every statement of the stored routine `name` can run as the connection's user
// (tables, columns, functions and called routines exist and may be used); throws the error the
// first one that cannot would give. Nothing is run.
void checkRoutine(Connection::Impl& connection, std::string_view name);

// Runs the routine `name` with `arguments`: a procedure's statements, or a function's SELECT
// whose value is dropped. Unknown names are ORA-00904, a wrong argument count PLS-00306.
void callRoutine(Connection::Impl& connection, std::string_view name,
                 const std::vector<Value>& arguments);

// Registers ORA_CALL('NAME', args...): the value of a stored FUNCTION inside SQL.
void registerRoutineCaller(Connection::Impl& connection);

}  // namespace kavro::engine
