/*
 * Runs Oracle-dialect SQL scripts statement by statement on an engine connection. runScript and
 * runScripts only read files (a folder's .sql files in name order) and hand the text to
 * runScriptText. A failure becomes an error naming the file and the line where the failing
 * statement starts, unless passOver accepts the engine error.
 */
#include "demo/script.h"

#include <algorithm>
#include <stdexcept>

#include "demo/text_file.h"
#include "kavro/sql_text.h"

namespace kavro::demo {

void runScriptText(engine::Connection& connection, std::string_view text, const std::string& origin,
                   const PassOver& passOver) {
    std::size_t searchFrom = 0;
    for (const auto& statement : engine::splitStatements(text)) {
        // The pieces are trimmed slices of the text, in order: finding each gives its line.
        const auto offset = std::min(text.find(statement, searchFrom), text.size());
        searchFrom = offset;
        try {
            connection.execute(statement);
        } catch (const std::exception& e) {
            // Only engine errors reach passOver; any other exception stops the script.
            const auto* error = dynamic_cast<const engine::Error*>(&e);
            if (error && passOver && passOver(statement, *error)) {
                continue;
            }
            const auto line = 1 + std::count(text.begin(), text.begin() + offset, '\n');
            throw std::runtime_error(origin + ":" + std::to_string(line) + ": " + e.what());
        }
    }
}

void runScript(engine::Connection& connection, const std::filesystem::path& file,
               const PassOver& passOver) {
    runScriptText(connection, readTextFile(file), file.string(), passOver);
}

void runScripts(engine::Connection& connection, const std::filesystem::path& folder,
                const PassOver& passOver) {
    for (const auto& file : filesIn(folder, ".sql")) {
        runScript(connection, file, passOver);
    }
}

}  // namespace kavro::demo
