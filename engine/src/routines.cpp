/*
 * Finds, validates, checks and runs stored routines on a connection. A call, made through
 * callRoutine or from SQL through the ORA_CALL function, looks the routine up by upper-cased name,
 * checks the argument count and counts the call depth. It then checks EXECUTE with the caller's
 * rights and switches to the owner's rights and to user access, so the body's statements are
 * judged as the owner's. Arguments are converted to their declared types before the body is
 * translated and run: a function's single query gives its value, and a procedure's statements run
 * one after another. checkRoutine follows the same path but only prepares statements, and
 * RoutineStore keeps the parsed catalogue rows that routineDefinition produces.
 */
#include "routines.h"

#include <algorithm>

#include "connection_impl.h"
#include "dialect/plsql/program.h"
#include "dialect/translate/routine_call.h"
#include "dialect/translate/splitter.h"
#include "dialect/values/ora_codes.h"
#include "kavro/sql_text.h"
#include "statement_runner.h"
#include "value_codec.h"

namespace kavro::engine {

using dialect::StatementKind;

namespace {

// Deep enough for routines calling routines; a routine calling itself without end stops here
// instead of exhausting the stack.
constexpr int kMaxCallDepth = 50;

// Counts nested routine calls on the connection for as long as the object lives. The constructor
// throws before it increments, so every decrement in the destructor matches an increment. With
// callDepth already at 50, the next nested call fails with RecursionTooDeep and the count stays
// 50.
class CallDepth {
  public:
    explicit CallDepth(Connection::Impl& connection) : connection_(connection) {
        if (connection_.callDepth >= kMaxCallDepth) {
            throw ora::error(ora::Code::RecursionTooDeep, {std::to_string(kMaxCallDepth)});
        }
        ++connection_.callDepth;
    }
    ~CallDepth() { --connection_.callDepth; }
    CallDepth(const CallDepth&) = delete;
    CallDepth& operator=(const CallDepth&) = delete;

  private:
    Connection::Impl& connection_;
};

// "KAVRO.PKG_KAVRO.SET_EMPRESA" gives "SET_EMPRESA", and a name without a dot comes back whole;
// error messages use it.
std::string lastPart(std::string_view name) {
    const auto dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(dot + 1));
}

// The lookup is on the upper-cased name, so callers may pass any case. The reference points into
// the connection's routine store and stays valid only until that store is replaced; callRoutine
// and oraCall copy the routine.
const Routine& findRoutine(const Connection::Impl& connection, std::string_view name) {
    const std::string upper = upperName(name);
    const Routine* routine = connection.routine(upper);
    if (!routine) {
        throw ora::about(ora::Code::InvalidIdentifier, quotedDottedName(upper));
    }
    return *routine;
}

// The rights of the routine's owner, for its body's statements while it runs: Oracle's definer
// rights. The caller must itself be allowed to execute it.
const Rights& ownerRights(Connection::Impl& connection, const Routine& routine) {
    // routineOwner reads the catalogue with the engine's own statements, which need Internal
    // access. The reference it returns points into the connection's rights, so it is still usable
    // after the guard ends.
    AccessGuard::Internal internal(connection.access());
    return connection.rights().routineOwner(connection.db(), routine.name);
}

void requireExecute(Connection::Impl& connection, const Routine& routine) {
    const CallState* call = connection.gate().current();
    // When the gate's current call carries rights, those decide; otherwise the session's rights
    // (the user with its enabled roles) decide.
    const Rights& rights = call && call->rights ? *call->rights : connection.rights().session();
    if (!rights.mayExecute(routine.name)) {
        throw ora::error(ora::Code::InsufficientPrivileges);
    }
}

void checkArgumentCount(const Routine& routine, std::size_t count) {
    // Every parameter must be given, since routines have no defaults.
    if (count != routine.parameters.size()) {
        throw dialect::wrongArgumentCount(routine.name);
    }
}

// Compares exactly, so callers pass upper-cased text.
bool isParameterType(const std::string& upper) {
    return upper == "NUMBER" || upper == "INTEGER" || upper == "DATE" || upper == "VARCHAR2" ||
           upper == "CHAR";
}

Error undeclaredType(const std::string& type) {
    return ora::error(ora::Code::PlsqlBlock,
                      {"line 1, column 1: PLS-00201: identifier '" + type + "' must be declared"});
}

// Splits on spaces and tabs only. "FUNCTION  RETURN\tNUMBER" gives three words, and blank text
// gives none; min turns the npos after the last word into the text's end.
std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while ((start = text.find_first_not_of(" \t", start)) != std::string_view::npos) {
        const std::size_t end = std::min(text.find_first_of(" \t", start), text.size());
        words.emplace_back(text.substr(start, end - start));
        start = end;
    }
    return words;
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    // " NUMBER " gives "NUMBER", and all-blank text gives an empty view.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The dialect's conversion of text into a declared PL/SQL type, nullptr where text stays text.
const char* conversionTo(const std::string& type) {
    // INTEGER shares NUMBER's conversion, so no rounding to a whole number happens here.
    if (type == "NUMBER" || type == "INTEGER") {
        return "TO_NUMBER";
    }
    return type == "DATE" ? "ORA_TEXT_TO_DATE" : nullptr;
}

// Text as a value of a declared type, as PL/SQL passes it into a parameter or out of a function:
// read as a number (ORA-06502 when it is none) or by the session's date format. Other values are
// kept.
Value declaredValue(Connection::Impl& connection, const std::string& type, const Value& value) {
    const char* function = conversionTo(type);
    // Numbers, nulls and other non-text values, as well as untyped, VARCHAR2 and CHAR parameters,
    // pass through unchanged.
    if (!function || !value.isText()) {
        return value;
    }
    // The conversion runs as SQL on the connection, so the dialect's own functions and the
    // session's settings apply.
    Statement select = connection.prepare(std::string("SELECT ") + function + "(?1)");
    bindValue(select.get(), 1, value);
    try {
        select.step();
    } catch (const Error& e) {
        // Only a failed number conversion becomes ORA-06502; any other error, a bad date among
        // them, propagates as it is.
        if (e.code() != static_cast<int>(ora::Code::InvalidNumber)) {
            throw;
        }
        throw ora::error(ora::Code::NumericOrValueError, {"character to number conversion error"});
    }
    // The value is taken into a Value while `select` still holds it.
    return storedValue(sqlite3_column_value(select.get(), 0));
}

// A date as DATE columns keep it, which a DATE result returns as it is.
bool isStoredDate(sqlite3_value* value) {
    // Text that already parses as a stored DateTime needs no conversion.
    DateTime date;
    return parseDateTime({reinterpret_cast<const char*>(sqlite3_value_text(value)),
                          static_cast<std::size_t>(sqlite3_value_bytes(value))},
                         date);
}

// The arguments in their parameters' declared types.
std::vector<Value> declaredArguments(Connection::Impl& connection, const Routine& routine,
                                     const std::vector<Value>& arguments) {
    std::vector<Value> out = arguments;
    // Arguments beyond the declared types stay as given, and untyped parameters ("") keep their
    // value.
    for (std::size_t i = 0; i < out.size() && i < routine.types.size(); ++i) {
        out[i] = declaredValue(connection, routine.types[i], out[i]);
    }
    return out;
}

// Inside the body the parameters are binds of their declared types.
dialect::BindTypes parameterTypes(const Routine& routine) {
    dialect::BindTypes binds;
    for (std::size_t i = 0; i < routine.parameters.size() && i < routine.types.size(); ++i) {
        binds.set(routine.parameters[i], dialect::declaredType(routine.types[i]).type);
    }
    return binds;
}

// A statement of the routine's body, translated with its parameters' types.
std::shared_ptr<const dialect::Translation> bodyStatement(Connection::Impl& connection,
                                                          const Routine& routine,
                                                          std::string_view statement) {
    return connection.translate(statement, parameterTypes(routine));
}

// The body's :names resolve to the call's arguments.
ParameterSource argumentsOf(const Routine& routine, const std::vector<Value>& arguments) {
    // The source captures `routine` and `arguments` by reference, so both must outlive it, as
    // `typed` does in runProcedure. Names match exactly against the upper-cased parameters, and an
    // unknown name is PLS-00049.
    return [&routine, &arguments](const std::string& name) -> Value {
        for (std::size_t i = 0; i < routine.parameters.size(); ++i) {
            if (routine.parameters[i] == name) {
                return arguments[i];
            }
        }
        throw ora::error(ora::Code::PlsqlBlock,
                         {"line 1, column 1: PLS-00049: bad bind variable '" + name + "' in '" +
                          lastPart(routine.name) + "'"});
    };
}

// Runs a function's SELECT and hands its value (first column of the first row, Null when there
// is no row) to `result` while the statement still holds it.
std::shared_ptr<const dialect::Translation> functionBody(Connection::Impl& connection,
                                                         const Routine& routine) {
    // The whole body is translated as one statement; anything other than a query is rejected with
    // PLS-00103.
    auto translation = bodyStatement(connection, routine, routine.body);
    if (translation->kind != StatementKind::Query) {
        throw ora::error(ora::Code::PlsqlBlock,
                         {"line 1, column 1: PLS-00103: the body of function '" +
                          lastPart(routine.name) + "' is not a single SELECT"});
    }
    return translation;
}

template <typename Result>
void evaluateFunction(Connection::Impl& connection, const Routine& routine,
                      const std::vector<Value>& arguments, Result&& result) {
    // EXECUTE is checked with the caller's rights before RightsScope switches to the owner's;
    // reversing the two would let the owner's rights approve the call.
    requireExecute(connection, routine);
    RightsScope definer(connection.gate(), ownerRights(connection, routine));
    AccessGuard::AsUser asUser(connection.access());
    const std::vector<Value> typed = declaredArguments(connection, routine, arguments);
    const auto translation = functionBody(connection, routine);
    // The translation's WITH tables are registered with the gate while the statement is prepared
    // and stepped.
    WithTablesScope with(connection.gate(), translation->withTables);
    Statement select = connection.prepare(translation->sql);
    bindParameters(select, translation->parameters, argumentsOf(routine, typed));
    // With no row, `result` receives nullptr, which oraCall turns into NULL.
    if (!select.step()) {
        result(nullptr);
        return;
    }
    sqlite3_value* value = sqlite3_column_value(select.get(), 0);
    // The value goes out untouched when the declared return needs no conversion, when it is not
    // text, or when a DATE function already gives a stored date. A NUMBER function whose query
    // yields the text '42' is converted instead.
    if (!conversionTo(routine.returns) || sqlite3_value_type(value) != SQLITE_TEXT ||
        (routine.returns == "DATE" && isStoredDate(value))) {
        result(value);
        return;
    }
    // Text out of a function that returns a NUMBER or a DATE.
    Statement returned = connection.prepare("SELECT ?1");
    // The converted Value is bound and selected again, so `result` still receives a sqlite3_value
    // that lives as long as `returned` does.
    bindValue(returned.get(), 1, declaredValue(connection, routine.returns, storedValue(value)));
    returned.step();
    result(sqlite3_column_value(returned.get(), 0));
}

void runProcedure(Connection::Impl& connection, const Routine& routine,
                  const std::vector<Value>& arguments) {
    // Uses the same order as evaluateFunction: EXECUTE with the caller's rights, then the owner's
    // rights and user access.
    requireExecute(connection, routine);
    RightsScope definer(connection.gate(), ownerRights(connection, routine));
    AccessGuard::AsUser asUser(connection.access());
    const std::vector<Value> typed = declaredArguments(connection, routine, arguments);
    const auto values = argumentsOf(routine, typed);
    // Each statement is translated only when it is reached, so a failing statement stops the
    // procedure, and nothing here undoes the statements already run.
    for (const auto& statement : dialect::splitStatements(routine.body)) {
        runTranslated(connection, *bodyStatement(connection, routine, statement), values);
    }
}

// ORA_CALL('NAME', args...): a stored function's value inside SQL. Nothing may throw through
// SQLite, so every failure becomes the statement's error with its ORA text.
void oraCall(sqlite3_context* context, int argc, sqlite3_value** argv) {
    // The user data is the connection passed to sqlite3_create_function_v2 in
    // registerRoutineCaller.
    auto& connection = *static_cast<Connection::Impl*>(sqlite3_user_data(context));
    try {
        // The first argument must be the routine's name as text; without it the call is an
        // argument-count error.
        if (argc < 1 || sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
            throw ora::error(ora::Code::ArgumentCount);
        }
        // A copy: the connection's routines may be re-read while this one runs.
        const Routine routine =
            findRoutine(connection, reinterpret_cast<const char*>(sqlite3_value_text(argv[0])));
        // Procedures cannot be used as values in SQL.
        if (routine.kind != RoutineKind::Function) {
            throw ora::error(ora::Code::PlsqlBlock,
                             {"line 1, column 7: PLS-00222: no function with name '" +
                              lastPart(routine.name) + "' exists in this scope"});
        }
        std::vector<Value> arguments;
        for (int i = 1; i < argc; ++i) {
            // argv is valid only during this call, so each argument is copied into a Value.
            arguments.push_back(storedValue(argv[i]));
        }
        checkArgumentCount(routine, arguments.size());
        // Counting depth here also limits functions that call themselves through SQL.
        CallDepth depth(connection);
        evaluateFunction(connection, routine, arguments, [context](sqlite3_value* value) {
            if (value) {
                // The value is copied into the context while the statement producing it still
                // exists.
                sqlite3_result_value(context, value);
            } else {
                sqlite3_result_null(context);
            }
        });
    } catch (const std::exception& e) {
        // what() carries the ORA text; -1 lets SQLite read it up to its NUL.
        sqlite3_result_error(context, e.what(), -1);
    } catch (...) {
        // Exceptions that are not std::exception are reported as an internal error naming
        // ORA_CALL.
        sqlite3_result_error(context, ora::internal({"ORA_CALL"}).what(), -1);
    }
}

}  // namespace

// The store is rebuilt from scratch, so pointers returned by find before this call no longer hold.
// "P_X:NUMBER" gives parameter P_X of type NUMBER, and "P_X" gives type "". With duplicate names,
// emplace keeps the first row.
void RoutineStore::replace(const std::vector<catalogue::RoutineRow>& rows) {
    byName_.clear();
    for (const auto& row : rows) {
        Routine routine;
        routine.name = row.name;
        routine.kind = row.kind == "PROCEDURE" ? RoutineKind::Procedure : RoutineKind::Function;
        routine.body = row.body;
        routine.returns = row.returns;
        for (const auto& parameter : row.parameters) {  // NAME or NAME:TYPE
            const auto colon = parameter.find(':');
            routine.parameters.push_back(parameter.substr(0, colon));
            routine.types.push_back(colon == std::string::npos ? "" : parameter.substr(colon + 1));
        }
        byName_.emplace(row.name, std::move(routine));
    }
}

const Routine* RoutineStore::find(std::string_view upperName) const {
    const auto it = byName_.find(upperName);
    return it == byName_.end() ? nullptr : &it->second;
}

bool RoutineStore::holds(std::string_view upperName) const {
    if (byName_.find(upperName) != byName_.end()) {
        return true;
    }
    const std::string package = std::string(upperName) + ".";
    // Keys are ordered, so the first key not below "KAVRO.PKG_KAVRO." starts with that prefix when
    // any key does, for example "KAVRO.PKG_KAVRO.SET_EMPRESA".
    const auto it = byName_.lower_bound(package);
    return it != byName_.end() && it->first.starts_with(package);
}

catalogue::RoutineRow routineDefinition(const std::string& name, const std::string& kind,
                                        const std::vector<std::string>& parameters,
                                        const std::string& body) {
    catalogue::RoutineRow row;
    if (!isDottedName(name)) {
        throw ora::about(ora::Code::InvalidIdentifier, quotedDottedName(name));
    }
    row.name = upperName(name);
    row.kind = upperName(kind);
    // "function return number" becomes "FUNCTION RETURN NUMBER", which gives kind FUNCTION and
    // returns NUMBER. "FUNCTION RETURN" without a type keeps that whole text as the kind and fails
    // the check below.
    if (const auto words = wordsOf(row.kind);
        words.size() == 3 && words[0] == "FUNCTION" && words[1] == "RETURN") {
        if (!isParameterType(words[2])) {
            throw undeclaredType(words[2]);
        }
        row.kind = words[0];
        row.returns = words[2];
    }
    if (row.kind != "FUNCTION" && row.kind != "PROCEDURE") {
        throw ora::detailed(ora::Code::InvalidStatement,
                            "routine kind must be FUNCTION [RETURN type] or PROCEDURE");
    }
    std::vector<std::string> names;
    for (const auto& parameter : parameters) {
        // "name" or "name TYPE".
        std::string_view bare(parameter);
        std::string type;
        // "p_x  number" gives type "NUMBER" and bare "p_x"; the leading ':' is stripped
        // afterwards, so ":p_x NUMBER" is accepted too.
        if (const auto blank = bare.find_first_of(" \t"); blank != std::string_view::npos) {
            type = upperName(trimmed(bare.substr(blank)));
            bare = bare.substr(0, blank);
            if (!isParameterType(type)) {
                throw undeclaredType(type);
            }
        }
        if (!bare.empty() && bare.front() == ':') {
            bare.remove_prefix(1);
        }
        if (!isIdentifier(bare)) {
            throw ora::error(
                ora::Code::PlsqlBlock,
                {"line 1, column 1: PLS-00049: bad bind variable '" + parameter + "'"});
        }
        const std::string upper = upperName(bare);
        if (upper == "RETURN") {  // a reserved word, and how the catalogue marks a result type
            throw ora::error(ora::Code::PlsqlBlock,
                             {"line 1, column 1: PLS-00103: Encountered the symbol \"RETURN\" "
                              "when expecting an identifier"});
        }
        // Names are compared upper-cased, so p_x and P_X clash.
        for (const auto& seen : names) {
            if (seen == upper) {
                throw ora::error(ora::Code::PlsqlBlock,
                                 {"line 1, column 1: PLS-00410: duplicate fields in RECORD, "
                                  "TABLE or argument list are not permitted: '" +
                                  upper + "'"});
            }
        }
        names.push_back(upper);
        row.parameters.push_back(type.empty() ? upper : upper + ":" + type);
    }
    // Whitespace-only bodies are rejected; the body is stored as given and is not upper-cased.
    if (body.find_first_not_of(" \t\r\n") == std::string::npos) {
        throw ora::detailed(ora::Code::InvalidStatement, "the routine's body is empty");
    }
    row.body = body;
    return row;
}

// Switches to the owner's rights and user access as a run does, but checks no EXECUTE and only
// prepares.
void checkRoutine(Connection::Impl& connection, std::string_view name) {
    const Routine& routine = findRoutine(connection, name);
    RightsScope definer(connection.gate(), ownerRights(connection, routine));
    AccessGuard::AsUser asUser(connection.access());
    // Preparing resolves every table, column and function and asks the guard, without running
    // anything.
    const auto prepare = [&connection](const dialect::Translation& translation) {
        requireRoutineStatement(translation);
        WithTablesScope with(connection.gate(), translation.withTables);
        // Only the statement kinds accepted by preparesStatement are prepared.
        if (preparesStatement(translation.kind)) {
            connection.prepare(translation.sql);
        }
        // The pieces of a PL/SQL program are prepared one by one, and the routines it calls are
        // only looked up, which throws when one is missing.
        if (translation.program) {
            dialect::plsql::forEachStatement(
                *translation.program,
                [&connection](const dialect::Translation& piece) {
                    WithTablesScope pieceTables(connection.gate(), piece.withTables);
                    if (preparesStatement(piece.kind)) {
                        connection.prepare(piece.sql);
                    }
                },
                [&connection](const std::string& name) { findRoutine(connection, name); });
        }
    };
    // A function's body is prepared once as a single query; a procedure's statements are prepared
    // one by one in body order.
    if (routine.kind == RoutineKind::Function) {
        prepare(*functionBody(connection, routine));
        return;
    }
    for (const auto& statement : dialect::splitStatements(routine.body)) {
        prepare(*bodyStatement(connection, routine, statement));
    }
}

void callRoutine(Connection::Impl& connection, std::string_view name,
                 const std::vector<Value>& arguments) {
    // The routine is copied so it outlives any reload of the store during the call.
    const Routine routine = findRoutine(connection, name);
    checkArgumentCount(routine, arguments.size());
    CallDepth depth(connection);
    if (routine.kind == RoutineKind::Procedure) {
        runProcedure(connection, routine, arguments);
    } else {
        // The function runs for its checks and effects only; its value is dropped.
        evaluateFunction(connection, routine, arguments, [](sqlite3_value*) {});
    }
}

void registerRoutineCaller(Connection::Impl& connection) {
    // -1 accepts any number of arguments. The connection is stored as a raw pointer with no
    // destructor, so it must live as long as its database handle.
    sqlite3_create_function_v2(connection.db(), "ORA_CALL", -1, SQLITE_UTF8, &connection, &oraCall,
                               nullptr, nullptr, nullptr);
}

}  // namespace kavro::engine
