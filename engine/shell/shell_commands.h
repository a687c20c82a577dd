// What kavro-sql does once its command line is read.
#pragma once

#include <ostream>

#include "shell_options.h"

namespace kavro::shell {

// Runs the statements on one connection, printing queries' rows to `out`. Engine failures
// propagate as engine::Error; a parameter without a value is a UsageError.
void runStatements(const ShellOptions& options, const Credentials& credentials, std::ostream& out);

// Creates the demo database (demo::DatabaseExists when DIR already holds one).
void createDemo(const ShellOptions& options, const Credentials& credentials,
                const Credentials& administrator, const std::string& rolePassword,
                std::ostream& out);

}  // namespace kavro::shell
