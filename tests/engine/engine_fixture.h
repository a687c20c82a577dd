// A fresh engine database in a temporary folder, with an administrator whose name and password are
// made at run time, and small helpers to run statements on it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "kavro/engine.h"
#include "support/test_files.h"

namespace kavro::engine_tests {

using engine::Connection;
using engine::Value;
using Params = std::vector<std::pair<std::string, Value>>;
using Row = std::vector<Value>;

// Databases of the tests hash passwords at the lowest cost the engine takes: hashing at the
// production cost would make every case spend most of its time there (the production cost is
// checked on its own).
inline const engine::DatabaseOptions kCheapHashes{1000};

using test::randomText;

// A folder name that does not exist yet, inside a private temporary folder; both go at the end.
class TempFolder {
  public:
    TempFolder() : path_(parent_.path() / "db") {}
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

  private:
    test::TemporaryFolder parent_{"kavro-engine-test-"};
    std::filesystem::path path_;
};

// Every row of a query, values as the cursor gives them.
std::vector<Row> rows(Connection& connection, const std::string& sql, const Params& params = {});
// The first column of the first row; Null when there is no row.
Value scalar(Connection& connection, const std::string& sql, const Params& params = {});

// The ORA code a call fails with (0 when it does not fail), and its message.
struct Failure {
    int code = 0;
    std::string message;
};
template <typename Call>
Failure failureOf(Call&& call) {
    try {
        call();
    } catch (const engine::Error& e) {
        return {e.code(), e.what()};
    }
    return {};
}

class EngineTest : public ::testing::Test {
  protected:
    EngineTest();
    ~EngineTest() override;

    std::string dir() const { return folder_.str(); }
    // A further connection, closed at the end of the test unless the test closes it.
    Connection& open(const std::string& user, const std::string& password,
                     engine::Session& session = engine::Session::defaultSession());
    void exec(const std::string& sql, const Params& params = {}) { db().execute(sql, params); }
    std::vector<Row> query(const std::string& sql, const Params& params = {}) {
        return rows(db(), sql, params);
    }
    Value value(const std::string& sql, const Params& params = {}) {
        return scalar(db(), sql, params);
    }
    Connection& db() { return *connection_; }

    TempFolder folder_;
    std::string admin_;
    std::string password_;

  private:
    Connection* connection_ = nullptr;
    const void* mainHandle_ = nullptr;
    std::vector<const void*> opened_;  // handles, which stay safe to look up once closed
};

}  // namespace kavro::engine_tests
