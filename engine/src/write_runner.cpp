#include "write_runner.h"

#include <cassert>
#include <string>

#include "dialect/values/ora_codes.h"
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
            AccessGuard::Internal internal(connection_.access());
            Statement(connection_.db(), "DROP TABLE IF EXISTS " + name()).run();
            Statement(connection_.db(), "CREATE TEMP TABLE " +
                                            std::string(dialect::kWriteSourceTable) +
                                            " AS SELECT * FROM (" + query + ") LIMIT 0")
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
