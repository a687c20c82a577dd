#include "write_runner.h"

#include <cassert>
#include <set>
#include <string>

#include "dialect/translate/printer.h"
#include "dialect/values/ora_codes.h"
#include "kavro/sql_text.h"
#include "savepoint.h"

namespace kavro::engine {

namespace {

using dialect::WriteStepRole;

// The write's source, read once into the connection's temporary storage; gone when the write
// ends, whichever way it ends. Users may not make temporary tables, so the engine makes it; the
// rows go in through the user's own statement, which checks the user's rights to read them.
class Snapshot {
  public:
    explicit Snapshot(Connection::Impl& connection) : connection_(connection) {}
    ~Snapshot() {
        try {
            drop();
        } catch (const Error&) {
            // The savepoint rolling back takes the table with it.
        }
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    void fill(const dialect::Translation& write, const std::string& query,
              const ParameterSource& values) {
        {
            // Prepared as the user's own: the rights to read the source are checked here.
            const std::string columns = columnsOf(connection_.prepare(query));
            AccessGuard::Internal internal(connection_.access());
            Statement(connection_.db(), "DROP TABLE IF EXISTS " + name()).run();
            Statement(connection_.db(),
                      "CREATE TEMP TABLE " +
                          dialect::quoteName(std::string(dialect::kWriteSourceTable)) + " (" +
                          columns + ")")
                .run();
            made_ = true;
        }
        Statement insert = connection_.prepare("INSERT INTO " + name() + " " + query);
        bindParameters(insert, write.parameters, values);
        insert.run();
    }

    void drop() {
        if (made_) {
            AccessGuard::Internal internal(connection_.access());
            made_ = false;
            Statement(connection_.db(), "DROP TABLE IF EXISTS " + name()).run();
        }
    }

  private:
    // The snapshot's columns as the query gives them: a column read from a table keeps its
    // declared type and collation (CHAR compares blank-padded), so the later steps compare and
    // store its values as they would the table's. A name given twice is told apart, as SQLite
    // tells apart the columns of CREATE TABLE ... AS.
    std::string columnsOf(const Statement& query) const {
        sqlite3_stmt* stmt = query.get();
        std::set<std::string> seen;
        std::string out;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            std::string column = sqlite3_column_name(stmt, i);
            for (int n = 1; !seen.insert(upperName(column)).second; ++n) {
                column = std::string(sqlite3_column_name(stmt, i)) + ":" + std::to_string(n);
            }
            out += (i ? ", " : "") + dialect::quoteName(column);
            const char* declared = sqlite3_column_decltype(stmt, i);
            const char* table = sqlite3_column_table_name(stmt, i);
            const char* origin = sqlite3_column_origin_name(stmt, i);
            const char* schema = sqlite3_column_database_name(stmt, i);
            const char* collation = nullptr;
            if (table && origin && schema) {
                sqlite3_table_column_metadata(connection_.db(), schema, table, origin, nullptr,
                                              &collation, nullptr, nullptr, nullptr);
            }
            if (declared) {
                out += " " + std::string(declared);
            }
            if (collation && sqlite3_stricmp(collation, "BINARY") != 0) {
                out += " COLLATE " + dialect::quoteName(collation);
            }
        }
        return out;
    }

    static std::string name() { return "temp.\"" + std::string(dialect::kWriteSourceTable) + "\""; }

    Connection::Impl& connection_;
    bool made_ = false;
};

}  // namespace

std::int64_t runWriteSteps(Connection::Impl& connection, const dialect::Translation& write,
                           const ParameterSource& values) {
    assert(write.kind == dialect::StatementKind::Write);
    WithTablesScope with(connection.gate(), write.withTables);
    Savepoint unit(connection.db(), connection.access(), "KAVRO_WRITE");
    Snapshot snapshot(connection);
    std::int64_t rows = 0;
    for (const dialect::WriteStep& step : write.writeSteps) {
        if (step.role == WriteStepRole::Snapshot) {
            snapshot.fill(write, step.sql, values);
            continue;
        }
        Statement statement = connection.prepare(step.sql);
        bindParameters(statement, write.parameters, values);
        if (step.role == WriteStepRole::RefuseUnstable) {
            if (statement.step()) {
                throw ora::error(ora::Code::UnstableSourceRows);
            }
            continue;
        }
        statement.run();
        if (step.role == WriteStepRole::CountedWrite) {
            rows += sqlite3_changes64(connection.db());
        }
    }
    snapshot.drop();
    unit.release();
    return rows;
}

}  // namespace kavro::engine
