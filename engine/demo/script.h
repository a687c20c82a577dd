// Running SQL script files: statements in Oracle's dialect separated by ';'.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "kavro/engine.h"

namespace kavro::demo {

// Whether a script goes on past a statement's failure (a role the server already has, say); a
// statement passed over this way has changed nothing.
using PassOver = std::function<bool(std::string_view statement, const engine::Error& error)>;

// Runs the statements of `text` in order on `connection`. A failing statement stops the script
// with std::runtime_error naming `origin`, the statement's line and the engine's message, unless
// `passOver` lets it go.
void runScriptText(engine::Connection& connection, std::string_view text, const std::string& origin,
                   const PassOver& passOver = {});

void runScript(engine::Connection& connection, const std::filesystem::path& file,
               const PassOver& passOver = {});

// Runs every *.sql file of `folder` in file-name order.
void runScripts(engine::Connection& connection, const std::filesystem::path& folder,
                const PassOver& passOver = {});

}  // namespace kavro::demo
