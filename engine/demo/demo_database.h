// Builds a host database from the SQL scripts (sqlDirectory()): the schemas, the reference data
// every database carries (error messages, session settings), the stored routines, and optionally
// the demo data and generated invoices. The demo program, the test fixture and the benchmark all
// build their databases here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "kavro/engine.h"

namespace kavro::demo {

// The database role whose password the plug-in enables on a connection of its own.
inline constexpr const char* kRoleName = "KAVRO_USER";

struct DemoOptions {
    bool withData = true;  // companies, invoices, logos, permissions for the user
    int scale = 0;         // generated invoices added to the demo data (needs withData)
    std::uint64_t seed = 20240308;
    engine::DatabaseOptions database;  // the production password cost unless lowered
};

// The target folder cannot take a new database: it is a file or a folder with files in it
// (nothing was changed).
class TargetFolderError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The target folder already holds a database (nothing was changed).
class DatabaseExists : public TargetFolderError {
  public:
    using TargetFolderError::TargetFolderError;
};

bool holdsDatabase(const std::filesystem::path& dir);

// Makes the database in `dir` (which must not exist or be an empty folder) with `user` as its
// administrator and the role KAVRO_USER (password `rolePassword`) granted to that user. The
// database is built beside `dir` and moved into place when complete, so a failure leaves `dir`
// as it was; what an earlier build that was killed left beside `dir` is removed first. Throws
// DatabaseExists or TargetFolderError, std::invalid_argument for bad options, std::runtime_error or
// engine::Error for anything else.
void createDemoDatabase(const std::filesystem::path& dir, const std::string& user,
                        const std::string& password, const std::string& rolePassword,
                        const DemoOptions& options = {});

}  // namespace kavro::demo
