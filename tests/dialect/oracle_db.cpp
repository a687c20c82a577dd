/*
 * Wraps one in-memory SQLite connection so tests can run Oracle-dialect SQL. query and execute
 * pass the text through the translator, which takes routine names and table columns from lookup.
 * run then resolves the translated placeholders by name, and runBound prepares, binds, steps and
 * turns each column into a Value. PL/SQL blocks go instead to the plsql executor through
 * BlockRunner: its statements come back into runBound, and its routine calls reach the C++ bodies
 * in routines_ through the SQL function ORA_CALL. The lookup's callbacks read routines_ and
 * parameters_ as they stand when invoked, so routines should be defined before statements naming
 * them are translated.
 */
#include "oracle_db.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <memory>
#include <optional>

#include "dialect/plsql/executor.h"
#include "dialect/translate/splitter.h"
#include "table_info.h"
#include "temporary_tables.h"

namespace kavro::test {

namespace {

// Upper-cases only ASCII a to z, one byte at a time, so accented letters and multi-byte UTF-8
// sequences pass through unchanged; used to compare parameter names without regard to case.
std::string upperAscii(std::string s) {
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 32);
        }
    }
    return s;
}

// SQLITE_DONE and SQLITE_ROW count as success along with SQLITE_OK, so one check serves prepare,
// exec and the final step result; any other code throws the label followed by the connection's
// current error message.
void check(sqlite3* db, int rc, const std::string& what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        throw std::runtime_error(what + ": " + sqlite3_errmsg(db));
    }
}

// Converts the current row's column by its storage class; text is copied by its byte count, so
// embedded NUL bytes are kept, and the remaining case, a blob, is copied as raw bytes.
Value columnValue(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER:
            return Value(static_cast<std::int64_t>(sqlite3_column_int64(st, i)));
        case SQLITE_FLOAT:
            return Value(sqlite3_column_double(st, i));
        case SQLITE_TEXT:
            return Value(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                     static_cast<std::size_t>(sqlite3_column_bytes(st, i))));
        case SQLITE_NULL:
            return Value();
        default: {
            const auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(st, i));
            return Value(engine::Bytes(p, p + sqlite3_column_bytes(st, i)));
        }
    }
}

// Converts a SQL function argument; text is read only up to its first NUL, and blobs as well as
// NULLs become a Null Value.
Value argumentValue(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return Value(static_cast<std::int64_t>(sqlite3_value_int64(v)));
        case SQLITE_FLOAT:
            return Value(sqlite3_value_double(v));
        case SQLITE_TEXT:
            return Value(std::string(reinterpret_cast<const char*>(sqlite3_value_text(v))));
        default:
            return Value();
    }
}

// Binds at a 1-based index; text is copied by SQLite (SQLITE_TRANSIENT), so the Value need not
// outlive the call, and any other kind (blob, date-time, Null) is bound as NULL.
void bind(sqlite3_stmt* st, int index, const Value& v) {
    if (v.isInteger()) {
        sqlite3_bind_int64(st, index, v.asInteger());
    } else if (v.isFloat()) {
        sqlite3_bind_double(st, index, v.asFloat());
    } else if (v.isText() && !v.asText().empty()) {  // Oracle binds empty text as Null
        sqlite3_bind_text(st, index, v.asText().c_str(), -1, SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_null(st, index);
    }
}

}  // namespace

OracleDb::OracleDb(const std::string& user, engine::dialect::SysdateClock clock) {
    // The database exists only while the connection is open.
    check(db_, sqlite3_open(":memory:", &db_), "open");
    // With double-quoted string literals off for DML and DDL, "X" is always an identifier, as in
    // Oracle, rather than falling back to a string when no such column exists.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    engine::registerTemporaryTables(db_);
    // Each schema is its own attached in-memory database, so schema-qualified names such as
    // KAVRO_VEN.INVOICE resolve and the scripts can create tables in them.
    for (const char* schema : {"KAVRO", "KAVRO_FIS", "KAVRO_VEN", "KAVRO_FIN"}) {
        check(db_,
              sqlite3_exec(db_, ("ATTACH ':memory:' AS " + std::string(schema)).c_str(), nullptr,
                           nullptr, nullptr),
              "attach");
    }
    // DUAL has exactly one row, so SELECT expr FROM DUAL yields one row.
    check(db_,
          sqlite3_exec(db_, "CREATE TABLE DUAL (DUMMY TEXT); INSERT INTO DUAL VALUES ('X');",
                       nullptr, nullptr, nullptr),
          "dual");
    // The clock is moved into the registration, so it is not used afterwards here.
    engine::dialect::registerOracleFunctions(db_, user, std::move(clock));
    // ORA_CALL accepts any number of arguments (-1) and carries this object as user data, which is
    // how the static call reaches routines_.
    check(db_,
          sqlite3_create_function_v2(db_, "ORA_CALL", -1, SQLITE_UTF8, this, &OracleDb::call,
                                     nullptr, nullptr, nullptr),
          "ORA_CALL");
}

// close_v2 defers the close until statements still open are finalized, rather than failing with
// SQLITE_BUSY.
OracleDb::~OracleDb() {
    sqlite3_close_v2(db_);
}

// Redefining a name replaces both its body and its parameter list; keys are matched exactly, here
// and in call, so the name must be given in the same case the translated SQL passes to ORA_CALL.
void OracleDb::defineRoutine(const std::string& upperName, Routine body,
                             std::vector<std::string> parameters) {
    routines_[upperName] = std::move(body);
    parameters_[upperName] = std::move(parameters);
}

// The callbacks capture this, so the NameLookup must not outlive the OracleDb. Table columns are
// read from the live database, so tables created by earlier statements are visible. A routine
// defined with no parameters yields an empty list, not nullopt.
engine::dialect::NameLookup OracleDb::lookup() const {
    engine::dialect::NameLookup names;
    names.isRoutine = [this](std::string_view name) {
        return routines_.count(std::string(name)) > 0;
    };
    names.routineParameters =
        [this](std::string_view name) -> std::optional<std::vector<std::string>> {
        const auto found = parameters_.find(std::string(name));
        if (found == parameters_.end()) {
            return std::nullopt;
        }
        return found->second;
    };
    names.tableColumns = [this](std::string_view schema, std::string_view table) {
        return engine::tableInfo(db_, schema, table);
    };
    return names;
}

// A fresh lookup is built on every call, so each translation sees the routines and tables as they
// are now.
engine::dialect::Translation OracleDb::translate(std::string_view oracleSql) const {
    return engine::dialect::translate(oracleSql, lookup());
}

// Body of ORA_CALL: argv[0] is the routine name, and the remaining arguments are converted in
// order and passed to the body. An unknown name sets a SQL error, so the step fails and runBound
// throws. Text results are copied (SQLITE_TRANSIENT) because result is a local, and blob or
// date-time results become NULL.
void OracleDb::call(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto* self = static_cast<OracleDb*>(sqlite3_user_data(ctx));
    const std::string name = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const auto routine = self->routines_.find(name);
    if (routine == self->routines_.end()) {
        sqlite3_result_error(ctx, ("no routine " + name).c_str(), -1);
        return;
    }
    std::vector<Value> args;
    for (int i = 1; i < argc; ++i) {
        args.push_back(argumentValue(argv[i]));
    }
    const Value result = routine->second(args);
    if (result.isInteger()) {
        sqlite3_result_int64(ctx, result.asInteger());
    } else if (result.isFloat()) {
        sqlite3_result_double(ctx, result.asFloat());
    } else if (result.isText()) {
        sqlite3_result_text(ctx, result.asText().c_str(), -1, SQLITE_TRANSIENT);
    } else {
        sqlite3_result_null(ctx);
    }
}

// Each translated placeholder name is compared with the upper-cased names in params, so
// {"id_invoice", 10.0} answers ID_INVOICE. The first matching pair wins, and a placeholder with no
// pair throws while binding, before any row is stepped.
Rows OracleDb::run(const std::string& sql, const std::vector<std::string>& names,
                   const Params& params) {
    return runBound(sql, names, [&params](const std::string& upper) {
        for (const auto& [name, value] : params) {
            if (upperAscii(name) == upper) {
                return value;
            }
        }
        throw std::runtime_error("no value for parameter " + upper);
    });
}

// names[i] is bound at index i+1, so names must list the placeholders in positional order. The
// guard finalizes the statement on every exit, including a throw from values. The loop stops at
// the first code other than SQLITE_ROW, and the check then throws if that code is an error.
Rows OracleDb::runBound(const std::string& sql, const std::vector<std::string>& names,
                        const std::function<Value(const std::string&)>& values) {
    sqlite3_stmt* st = nullptr;
    check(db_, sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr), "prepare " + sql);
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> guard(st, &sqlite3_finalize);
    // With an empty names list nothing is bound, and SQLite leaves any placeholder NULL.
    for (std::size_t i = 0; i < names.size(); ++i) {
        bind(st, static_cast<int>(i + 1), values(names[i]));
    }
    Rows rows;
    for (int i = 0; i < sqlite3_column_count(st); ++i) {
        rows.columns.emplace_back(sqlite3_column_name(st, i));
    }
    int rc = 0;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::vector<Value> row;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            row.push_back(columnValue(st, i));
        }
        rows.rows.push_back(std::move(row));
    }
    check(db_, rc, "step " + sql);
    return rows;
}

// The translation's parameter list serves as the placeholder names in binding order.
Rows OracleDb::query(std::string_view oracleSql, const Params& params) {
    const auto t = translate(oracleSql);
    return run(t.sql, t.parameters, params);
}

// Runs a block's statements on the database as they come (no unit of work around them).
class OracleDb::BlockRunner : public engine::dialect::plsql::BlockHost {
  public:
    explicit BlockRunner(OracleDb& db) : db_(db) {}
    // Runs one translated statement of the block with the executor's own parameter resolution;
    // every row is fetched first, then rows are handed to the sink until it returns false.
    void run(const engine::dialect::Translation& statement,
             const engine::dialect::plsql::Parameters& values,
             const engine::dialect::plsql::RowSink& row) override {
        Rows r = db_.runBound(statement.sql, statement.parameters, values);
        for (auto& values : r.rows) {
            if (!row(r.columns, values)) {
                break;
            }
        }
    }
    // Builds SELECT ORA_CALL('name', ?1, ?2, ...) with one numbered placeholder per argument,
    // named "0", "1", ..., which the lambda turns back into indices into arguments. For two
    // arguments that is SELECT ORA_CALL('R', ?1, ?2) with names {"0", "1"}. The routine's result
    // is discarded.
    void call(const std::string& routine, const std::vector<Value>& arguments) override {
        std::string sql = "SELECT ORA_CALL('" + routine + "'";
        std::vector<std::string> names;
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            sql += ", ?" + std::to_string(i + 1);
            names.push_back(std::to_string(i));
        }
        db_.runBound(sql + ")", names,
                     [&arguments](const std::string& i) { return arguments.at(std::stoul(i)); });
    }
    // Blocks run here cannot be interrupted; this never stops them.
    void checkStop() override {}

  private:
    OracleDb& db_;
};

// A non-block statement runs directly, and any rows it returns are dropped. A block runs in the
// executor with a BlockRunner as host, and its parameters resolve by upper-cased name in the same
// way as run, first match winning.
void OracleDb::execute(std::string_view oracleSql, const Params& params) {
    const auto t = translate(oracleSql);
    if (t.kind != engine::dialect::StatementKind::Block) {
        run(t.sql, t.parameters, params);
        return;
    }
    BlockRunner runner(*this);
    engine::dialect::plsql::runProgram(*t.program, runner, [&](const std::string& upper) {
        for (const auto& [name, value] : params) {
            if (upperAscii(name) == upper) {
                return value;
            }
        }
        throw std::runtime_error("no value for parameter " + upper);
    });
}

// Only entries whose extension is exactly ".sql" are taken (case matters), sorted by path so the
// files run in name order. Each file is read whole in binary, split into statements, and each
// statement is executed without parameters. The first failure stops the run and is rethrown
// prefixed with the file's path; statements already run stay applied.
void OracleDb::runScripts(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".sql") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        for (const auto& statement : engine::dialect::splitStatements(text)) {
            try {
                execute(statement);
            } catch (const std::exception& e) {
                throw std::runtime_error(file.string() + ": " + e.what());
            }
        }
    }
}

// Bypasses the translator; with no names, nothing is bound.
Rows OracleDb::raw(const std::string& sqliteSql) {
    return run(sqliteSql, {}, {});
}

// Returns "" on success. On failure it returns the message from the first ": ORA-" onward with the
// ": " dropped, so "step SELECT ...: ORA-nnnnn: text" becomes "ORA-nnnnn: text"; any other message
// is returned whole.
std::string OracleDb::errorOf(std::string_view oracleSql, const Params& params) {
    try {
        query(oracleSql, params);
        return "";
    } catch (const std::exception& e) {
        const std::string message = e.what();
        const std::size_t colon = message.find(": ORA-");
        return colon == std::string::npos ? message : message.substr(colon + 2);
    }
}

}  // namespace kavro::test

namespace kavro::engine {

// GoogleTest uses this to show Values in failed assertions; any kind other than Null, integer,
// float, text or blob is printed as a date-time by its day count.
void PrintTo(const Value& value, std::ostream* out) {
    if (value.isNull()) {
        *out << "Null";
    } else if (value.isInteger()) {
        *out << "integer " << value.asInteger();
    } else if (value.isFloat()) {
        *out << "float " << value.asFloat();
    } else if (value.isText()) {
        *out << "text \"" << value.asText() << "\"";
    } else if (value.isBlob()) {
        *out << "blob of " << value.asBlob().size() << " bytes";
    } else {
        *out << "date-time " << value.asDateTime().days;
    }
}

}  // namespace kavro::engine
