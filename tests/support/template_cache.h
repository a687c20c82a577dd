// The template databases of one test process: built on first use with credentials generated at
// run time, copied for every TestDatabase, removed when the process ends.
#pragma once

#include <filesystem>
#include <string>

#include "test_database.h"

namespace kavro::test::detail {

struct TemplateDatabase {
    std::filesystem::path folder;  // embedded
    std::string serverDatabase;    // on the test server: the database copied for each test
    std::string user;
    std::string password;
    std::string rolePassword;
};

const TemplateDatabase& templateDatabase(Content content, Driver driver = Driver::Embedded);

}  // namespace kavro::test::detail
