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
// The role without a password, enabled at logon, that holds what the library and the host need
// (KAVRO_USER holds it too).
inline constexpr const char* kAppRoleName = "KAVRO_APP";
// The companies the demo user may see (of the demo's 1 to 5).
inline constexpr int kDemoUserCompanies = 4;

// The accounts of a new database: its administrator, and the user the library and the host
// connect as, who gets KAVRO_APP and KAVRO_USER (the role with `rolePassword`). The user may be
// the administrator itself.
struct DemoAccounts {
    std::string administrator;
    std::string administratorPassword;
    std::string user;
    std::string password;
    std::string rolePassword;
};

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

// Makes the database in `dir` (which must not exist or be an empty folder) with the accounts of
// `accounts`, the roles and their grants (sql/grants), and with the demo data the demo user's
// permission to see companies 1 to 4. The
// database is built beside `dir` and moved into place when complete, so a failure leaves `dir`
// as it was; what an earlier build that was killed left beside `dir` is removed first. Throws
// DatabaseExists or TargetFolderError, std::invalid_argument for bad options, std::runtime_error or
// engine::Error for anything else.
void createDemoDatabase(const std::filesystem::path& dir, const DemoAccounts& accounts,
                        const DemoOptions& options = {});
// The same with `user` as the administrator and the demo user at once.
void createDemoDatabase(const std::filesystem::path& dir, const std::string& user,
                        const std::string& password, const std::string& rolePassword,
                        const DemoOptions& options = {});

}  // namespace kavro::demo
