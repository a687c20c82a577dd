// PL/SQL blocks on the server: the engine's block interpreter with the server as its host. Each
// piece of SQL is one command (its failure undoes it alone, for the block's handlers to take),
// a routine's call is CALL (or SELECT of a function) of the routine's server name, and the whole
// block is one unit, as Oracle runs it.
#include "dialect/plsql/block_host.h"
#include "dialect/plsql/executor.h"
#include "dialect/translate/routine_call.h"
#include "dialect/values/ora_codes.h"
#include "server_connection.h"
#include "server_values.h"

namespace kavro::engine {

namespace {

// Lets the PL/SQL interpreter run its SQL and routine calls as single server commands, so a
// failing statement undoes only itself and the block's handlers can catch the error.
class ServerHost : public dialect::plsql::BlockHost {
  public:
    explicit ServerHost(Connection::ServerImpl& server) : server_(server) {}

    void run(const dialect::Translation& statement, const dialect::plsql::Parameters& values,
             const dialect::plsql::RowSink& row) override {
        using Kind = dialect::StatementKind;
        // Only queries and DML are accepted; any other kind is refused before anything reaches the
        // server.
        if (statement.kind != Kind::Query && statement.kind != Kind::Dml) {
            throw ora::detailed(ora::Code::UnimplementedFeature,
                                "statements other than queries, INSERT, UPDATE and DELETE in "
                                "PL/SQL blocks on PostgreSQL");
        }
        std::vector<Value> bound;
        bound.reserve(statement.parameters.size());
        // Binds follow the order of the translated statement's parameter names, each value fetched
        // by name from the interpreter.
        for (const std::string& name : statement.parameters) {
            bound.push_back(values(name));
        }
        auto result = server_.command(statement.sql, bound);
        const int columns = PQnfields(result.get());
        // A result with no columns, as from INSERT, UPDATE or DELETE, gives the sink no rows.
        if (columns == 0) {
            return;
        }
        std::vector<std::string> names;
        std::vector<FieldType> types;
        for (int i = 0; i < columns; ++i) {
            names.emplace_back(PQfname(result.get(), i));
            // A server type that fieldTypeOf cannot map is read as text.
            types.push_back(
                pg::fieldTypeOf(PQftype(result.get(), i), false).value_or(FieldType::Text));
        }
        for (int r = 0; r < PQntuples(result.get()); ++r) {
            std::vector<Value> out;
            out.reserve(static_cast<std::size_t>(columns));
            for (int i = 0; i < columns; ++i) {
                out.push_back(
                    pg::columnValue(result.get(), r, i, types[static_cast<std::size_t>(i)]));
            }
            // The sink returning false stops the reading, and the remaining rows are skipped.
            if (!row(names, out)) {
                break;
            }
        }
    }

    void call(const std::string& name, const std::vector<Value>& arguments) override {
        const pg::ServerRoutine* routine = server_.findRoutine(name);
        if (!routine) {
            throw ora::error(ora::Code::PlsqlBlock,
                             {"PLS-00201: identifier '" + name + "' must be declared"});
        }
        // The number of arguments must match the routine's parameter kinds exactly.
        if (arguments.size() != routine->kinds.size()) {
            throw dialect::wrongArgumentCount(routine->name);
        }
        // A procedure is run with CALL and a function with SELECT, whose value is then dropped;
        // argument i becomes placeholder $i wrapped by argumentAs for its kind, so two arguments
        // give name($1, $2) with those wrappings.
        std::string sql = (routine->procedure ? "CALL " : "SELECT ") + pg::routineName(name) + "(";
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            sql += (i ? ", " : "") + pg::argumentAs(routine->kinds[i], "$" + std::to_string(i + 1));
        }
        server_.command(sql + ")", arguments);
    }

    // Called between statements, so cancel or the time limit stops a long-running block.
    void checkStop() override { server_.gate().throwIfStopped(); }

  private:
    Connection::ServerImpl& server_;
};

}  // namespace

void Connection::ServerImpl::runBlock(const dialect::Translation& block,
                                      const std::vector<Value>& values) {
    // Block parameters are matched to the caller's values by position; a name that is not found,
    // or lies past the values given, reads as a null Value.
    const dialect::plsql::Parameters caller = [&block, &values](const std::string& name) {
        for (std::size_t i = 0; i < block.parameters.size() && i < values.size(); ++i) {
            if (block.parameters[i] == name) {
                return values[i];
            }
        }
        return Value();
    };
    // The whole program is one unit, so a failure that escapes the block undoes every statement it
    // ran.
    atomically([&] {
        ServerHost host(*this);
        dialect::plsql::runProgram(*block.program, host, caller);
    });
}

}  // namespace kavro::engine
