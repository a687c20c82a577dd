#include "block_runner.h"

#include <unordered_map>

#include "dialect/plsql/block_host.h"
#include "dialect/plsql/executor.h"
#include "routines.h"
#include "row_locks.h"
#include "value_codec.h"

namespace kavro::engine {

namespace {

class ConnectionHost : public dialect::plsql::BlockHost {
  public:
    explicit ConnectionHost(Connection::Impl& connection) : connection_(connection) {}

    void run(const dialect::Translation& statement, const dialect::plsql::Parameters& values,
             const dialect::plsql::RowSink& row) override {
        if (statement.kind != dialect::StatementKind::Query &&
            statement.kind != dialect::StatementKind::Dml) {
            runTranslated(connection_, statement, values);
            return;
        }
        lockForUpdate(connection_, statement.rowLock);
        WithTablesScope with(connection_.gate(), statement.withTables);
        Prepared& p = prepared(statement);
        bindParameters(p.statement, statement.parameters, values);
        while (p.statement.step()) {
            std::vector<Value> out;
            out.reserve(p.columns.size());
            for (int i = 0; i < static_cast<int>(p.columns.size()); ++i) {
                out.push_back(storedValue(sqlite3_column_value(p.statement.get(), i)));
            }
            if (!row(p.columns, out)) {
                break;
            }
        }
        p.statement.reset();  // lets go of what the statement read
    }

    void call(const std::string& routine, const std::vector<Value>& arguments) override {
        callRoutine(connection_, routine, arguments);
    }

    void checkStop() override { connection_.gate().throwIfStopped(); }

  private:
    struct Prepared {
        Statement statement;
        std::vector<std::string> columns;
    };

    // Each statement of the program is prepared on its first run and kept for the block's run,
    // so a loop pays for preparing once.
    Prepared& prepared(const dialect::Translation& statement) {
        auto it = prepared_.find(&statement);
        if (it == prepared_.end()) {
            Prepared p{connection_.prepare(statement.sql), {}};
            const int count = sqlite3_column_count(p.statement.get());
            for (int i = 0; i < count; ++i) {
                const char* name = sqlite3_column_name(p.statement.get(), i);
                p.columns.emplace_back(name ? name : "");
            }
            it = prepared_.emplace(&statement, std::move(p)).first;
        }
        return it->second;
    }

    Connection::Impl& connection_;
    std::unordered_map<const dialect::Translation*, Prepared> prepared_;
};

}  // namespace

void runProgram(Connection::Impl& connection, const dialect::plsql::Program& program,
                const ParameterSource& values) {
    ConnectionHost host(connection);
    dialect::plsql::runProgram(program, host, values);
}

}  // namespace kavro::engine
