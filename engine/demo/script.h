// Running SQL script files: statements in Oracle's dialect separated by ';'.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "kavro/engine.h"

namespace kavro::demo {

// Runs the statements of `text` in order on `connection`. A failing statement stops the script
// with std::runtime_error naming `origin`, the statement's line and the engine's message.
void runScriptText(engine::Connection& connection, std::string_view text,
                   const std::string& origin);

void runScript(engine::Connection& connection, const std::filesystem::path& file);

// Runs every *.sql file of `folder` in file-name order.
void runScripts(engine::Connection& connection, const std::filesystem::path& folder);

}  // namespace kavro::demo
