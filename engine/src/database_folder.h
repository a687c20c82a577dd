// A database is a folder: main.db (the catalogue) and one SQLite file per schema, attached under
// the schema's name so that schema-qualified names (kavro_ven.invoice) are real tables.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "sqlite_handles.h"

namespace kavro::engine::folder {

struct SchemaFile {
    std::string_view schema;
    std::string_view file;
};

inline constexpr std::string_view kCatalogueFile = "main.db";
inline constexpr std::array<SchemaFile, 4> kSchemas = {{{"kavro", "kavro.db"},
                                                        {"kavro_fis", "kavro_fis.db"},
                                                        {"kavro_ven", "kavro_ven.db"},
                                                        {"kavro_fin", "kavro_fin.db"}}};

// Opens the database in `dir` with its schemas attached, creating and writing nothing. A missing
// folder, or one without the engine's files, is ORA-12154 naming the folder.
DbHandle open(const std::string& dir);

// Makes the folder's files: the catalogue, the schema files and the administrator account. A
// folder that already holds a database is refused; on failure nothing made here is left behind.
void create(const std::string& dir, std::string_view adminUser, std::string_view adminPassword,
            int hashIterations);

// How long a statement waits for a file another connection holds locked.
inline constexpr int kBusyTimeoutMs = 5000;

// The per-connection settings every connection gets: quoted strings are never identifiers'
// fallback, a locked file is waited for a while, CHAR columns compare blank-padded.
void configure(sqlite3* db);

}  // namespace kavro::engine::folder
