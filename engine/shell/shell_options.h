// The command line of kavro-sql.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kavro::shell {

// A command line that cannot be run as given (exit code 2).
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct ShellOptions {
    bool help = false;
    std::string database;  // --db
    bool createDemo = false;
    int scale = 0;
    std::optional<std::string> user;
    std::optional<std::string> password;
    std::vector<std::pair<std::string, std::string>> parameters;  // --param NAME=VALUE
    std::vector<std::string> statements;
};

// Reads argv[1..]; throws UsageError for unknown options, missing values and combinations that
// make no sense. Credentials are not looked up here (see resolveCredentials).
ShellOptions parseCommandLine(int argc, const char* const* argv);

struct Credentials {
    std::string user;
    std::string password;
};

// The user and password from the options, else from KAVRO_DB_USER / KAVRO_DB_PASSWORD; throws
// UsageError naming what is missing.
Credentials resolveCredentials(const ShellOptions& options);

// KAVRO_ROLE_PASSWORD; throws UsageError when it is not set.
std::string rolePasswordFromEnvironment();
// The administrator a new database is made with: KAVRO_ADMIN_USER and KAVRO_ADMIN_PASSWORD.
Credentials administratorFromEnvironment();

const char* usageText();

}  // namespace kavro::shell
