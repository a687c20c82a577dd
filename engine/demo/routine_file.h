// Stored routines kept as SQL files: one routine per file, its first line a header naming the
// kind, the full name and the parameters, e.g.
//   -- FUNCTION kavro.permissao_empresa(p_empresa)
//   -- FUNCTION kavro.next_day(p_day DATE) RETURN DATE
//   -- PROCEDURE kavro.set_nls_parameters
// followed by the body in Oracle's dialect (a FUNCTION: one SELECT of one value; a PROCEDURE:
// statements separated by ';').
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "kavro/engine.h"

namespace kavro::demo {

struct RoutineDefinition {
    std::string name;  // upper-cased, schema-qualified
    std::string kind;  // FUNCTION, FUNCTION RETURN type, or PROCEDURE
    std::vector<std::string> parameters;
    std::string body;
};

// Parses a routine file's text; `origin` names the file in error messages. Throws
// std::runtime_error for a missing or malformed header or an empty body.
RoutineDefinition parseRoutine(std::string_view text, const std::string& origin);

// Reads and parses every *.sql file of `folder`, in file-name order.
std::vector<RoutineDefinition> readRoutines(const std::filesystem::path& folder);

void installRoutines(engine::Connection& connection,
                     const std::vector<RoutineDefinition>& routines);

}  // namespace kavro::demo
