// A small Oracle-like database for the dialect's tests: an in-memory SQLite connection with the
// four schemas attached, DUAL, the Oracle functions registered, double-quoted strings off, and a
// few stored routines (as C++ stand-ins for the catalogue's bodies) behind ORA_CALL. Statements
// are given in Oracle's dialect and run through the translator.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sqlite3.h>

#include "dialect/functions/registration.h"
#include "dialect/translate/translator.h"
#include "kavro/engine.h"

namespace kavro::test {

using engine::Value;
using Params = std::vector<std::pair<std::string, Value>>;

struct Rows {
    std::vector<std::string> columns;
    std::vector<std::vector<Value>> rows;
};

class OracleDb {
  public:
    explicit OracleDb(const std::string& user = "KAVRO_DEMO",
                      engine::dialect::SysdateClock clock = nullptr);
    ~OracleDb();
    OracleDb(const OracleDb&) = delete;
    OracleDb& operator=(const OracleDb&) = delete;

    sqlite3* handle() const { return db_; }

    // Routines the translator may call: name -> body on the SQL arguments, with the parameters'
    // names (upper-cased) for calls by name.
    using Routine = std::function<Value(const std::vector<Value>&)>;
    void defineRoutine(const std::string& upperName, Routine body,
                       std::vector<std::string> parameters = {});
    // Routine names and parameters as defined here, tables' columns read from the database.
    engine::dialect::NameLookup lookup() const;

    engine::dialect::Translation translate(std::string_view oracleSql) const;

    // Translates and runs a query; parameters by name (case-insensitive, without the colon).
    Rows query(std::string_view oracleSql, const Params& params = {});
    // Translates and runs a statement that returns no rows (DML, DDL, a block).
    void execute(std::string_view oracleSql, const Params& params = {});
    // Runs every statement of the .sql files of `folder`, files in name order.
    void runScripts(const std::filesystem::path& folder);
    // Runs SQLite SQL as it is (for checks that do not go through the translator).
    Rows raw(const std::string& sqliteSql);
    // The error a query fails with ("" when it succeeds).
    std::string errorOf(std::string_view oracleSql, const Params& params = {});

  private:
    class BlockRunner;
    Rows run(const std::string& sql, const std::vector<std::string>& names, const Params& params);
    Rows runBound(const std::string& sql, const std::vector<std::string>& names,
                  const std::function<Value(const std::string&)>& values);
    static void call(sqlite3_context* ctx, int argc, sqlite3_value** argv);

    sqlite3* db_ = nullptr;
    std::map<std::string, Routine> routines_;
    std::map<std::string, std::vector<std::string>> parameters_;
};

}  // namespace kavro::test

namespace kavro::engine {
// Readable values in GoogleTest's failure messages.
void PrintTo(const Value& value, std::ostream* out);
}  // namespace kavro::engine

namespace kavro::test {}  // namespace kavro::test
