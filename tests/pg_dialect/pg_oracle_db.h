// The dialect on a PostgreSQL server, for the tables of cases: a database of its own on the test
// server with the support functions installed, statements given in Oracle's dialect, translated
// for the server and run with their binds through libpq, the rows read back as values.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "dialect/translate/translator.h"
#include "oracle_db.h"
#include "pg/pg_handles.h"
#include "support/pg_server.h"

namespace kavro::test {

class PgOracleDb {
  public:
    PgOracleDb();

    // The translator's questions about tables, answered from the server's catalogue.
    engine::dialect::NameLookup lookup() const;
    engine::dialect::Translation translate(std::string_view oracleSql) const;

    // Translates and runs a statement; its rows (none for DML and DDL). Failures throw
    // std::runtime_error with the server's message (Oracle's, where our functions raise it).
    Rows query(std::string_view oracleSql, const Params& params = {});
    void execute(std::string_view oracleSql, const Params& params = {}) {
        query(oracleSql, params);
    }
    // Runs every statement of the .sql files of `folder`, files in name order.
    void runScripts(const std::filesystem::path& folder);
    // Runs the server's own SQL as it is.
    Rows raw(const std::string& sql);

  private:
    Rows run(const std::string& sql, const std::vector<std::string>& names, const Params& params);

    PgTestDatabase database_;
    engine::pg::ConnHandle conn_;
};

}  // namespace kavro::test
