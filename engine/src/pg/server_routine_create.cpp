// Stored routines on the server: the catalogue the translator reads, and making a routine.
//
// A routine's body is translated as any statement for the server, its binds numbered from the
// routine's parameters, so that :p_x is $1 when p_x is the first parameter. A FUNCTION's last
// statement is the query whose value it returns (its first row's first column, Null for no row),
// converted to the declared type. The routine belongs to the owner of its schema, whatever account
// makes it, so it runs with that owner's rights, as Oracle's definer rights do.
#include <cassert>

#include "catalogue.h"
#include "dialect/translate/param_table.h"
#include "dialect/translate/pg_temporary.h"
#include "dialect/translate/splitter.h"
#include "dialect/translate/statement.h"
#include "dialect/translate/tokenizer.h"
#include "dialect/values/ora_codes.h"
#include "dialect/values/pg_builtins.h"
#include "server_connection.h"
#include "server_errors.h"

namespace kavro::engine {

namespace {

using dialect::StatementKind;

std::string lastPart(std::string_view name) {
    return std::string(name.substr(name.rfind('.') + 1));
}

std::string literal(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        out += c == '\'' ? std::string("''") : std::string(1, c);
    }
    return out + "'";
}

// The declared parameters of a catalogue row ("NAME" or "NAME:TYPE"), apart.
struct Parameter {
    std::string name;
    std::string type;
};

std::vector<Parameter> parametersOf(const catalogue::RoutineRow& row) {
    std::vector<Parameter> out;
    for (const auto& parameter : row.parameters) {
        const auto colon = parameter.find(':');
        out.push_back({parameter.substr(0, colon),
                       colon == std::string::npos ? "" : parameter.substr(colon + 1)});
    }
    return out;
}

// The server's type numbers of the parameters' types (parameterType).
Oid typeNumber(char kind) {
    switch (kind) {
        case 'n':
            return 1700;  // numeric
        case 'd':
            return 1114;  // timestamp
        default:
            return 25;  // text
    }
}

bool isNumberType(Oid type) {
    return type == 20 || type == 21 || type == 23 || type == 700 || type == 701 || type == 1700;
}

bool isDateType(Oid type) {
    return type == 1082 || type == 1114 || type == 1184;
}

// A function's value converted to its declared type, with Oracle's errors.
std::string declaredValue(const std::string& type, const std::string& value,
                          const std::string& routine) {
    const std::string label = literal(routine);
    switch (pg::parameterKind(type)) {
        case 'n':
            return pg::supportFunction("STORE_NUMBER") + "(" + value + ", NULL, NULL, " + label +
                   ")";
        case 'd':
            return pg::supportFunction("STORE_DATE") + "(" + value + ", " + label + ")";
        default:
            return pg::supportFunction("STORE_TEXT") + "(" + value + ", NULL, " + label + ", 0)";
    }
}

// The body's statements translated for the server, its binds numbered from the parameters; a
// FUNCTION's last one its query. Only queries and INSERT, UPDATE and DELETE are taken.
std::vector<std::shared_ptr<const dialect::Translation>> bodyStatements(
    const catalogue::RoutineRow& row, const std::vector<Parameter>& parameters,
    const dialect::NameLookup& names) {
    const bool function = row.kind == "FUNCTION";
    std::vector<std::shared_ptr<const dialect::Translation>> statements;
    for (const std::string& text : dialect::splitStatements(row.body)) {
        dialect::ParamTable params;
        for (const Parameter& p : parameters) {
            params.number(p.name);
        }
        const auto tokens = dialect::tokenize(text);
        auto translation = std::make_shared<const dialect::Translation>(dialect::translateStatement(
            tokens, 0, tokens.size(), names, params, dialect::Target::Postgres));
        if (params.names().size() > parameters.size()) {
            throw ora::error(
                ora::Code::PlsqlBlock,
                {"line 1, column 1: PLS-00049: bad bind variable '" +
                 params.names()[parameters.size()] + "' in '" + lastPart(row.name) + "'"});
        }
        if (translation->kind != StatementKind::Query && translation->kind != StatementKind::Dml) {
            throw ora::detailed(ora::Code::UnimplementedFeature,
                                "statements other than queries, INSERT, UPDATE and DELETE in a "
                                "stored routine on PostgreSQL");
        }
        statements.push_back(std::move(translation));
    }
    if (statements.empty()) {
        throw ora::detailed(ora::Code::InvalidStatement, "the routine's body is empty");
    }
    if (function && statements.back()->kind != StatementKind::Query) {
        throw ora::error(ora::Code::PlsqlBlock,
                         {"line 1, column 1: PLS-00103: the last statement of function '" +
                          lastPart(row.name) + "' is not a SELECT"});
    }

    return statements;
}

// The owner of `schema` and whether the session's account may make routines there: the owner
// itself, or the server's administrator.
constexpr const char* kSchemaOwnerQuery =
    "SELECT o.rolname, o.rolname = session_user OR s.rolsuper "
    "OR pg_catalog.pg_has_role(session_user, o.oid, 'MEMBER') "
    "FROM pg_catalog.pg_namespace n JOIN pg_catalog.pg_roles o ON o.oid = n.nspowner "
    "JOIN pg_catalog.pg_roles s ON s.rolname = session_user WHERE n.nspname = $1";

// The routines already made under a name (any signature), with the roles granted EXECUTE on each,
// which a routine made again keeps, as Oracle's CREATE OR REPLACE does.
constexpr const char* kExistingQuery =
    "SELECT p.oid::pg_catalog.regprocedure::text, "
    "COALESCE((SELECT string_agg(DISTINCT a.grantee::pg_catalog.regrole::text, ', ') "
    "FROM pg_catalog.aclexplode(p.proacl) a WHERE a.privilege_type = 'EXECUTE' "
    "AND a.grantee <> 0 AND a.grantee <> p.proowner), '') "
    "FROM pg_catalog.pg_proc p WHERE p.pronamespace = pg_catalog.to_regnamespace($1) "
    "AND p.proname = $2";

}  // namespace

const pg::RoutineCatalogue& Connection::ServerImpl::routines() {
    if (!routines_) {
        auto rows = exec(pg::kRoutinesQuery);
        routines_.emplace(rows.get());
    }
    return *routines_;
}

const pg::ServerRoutine* Connection::ServerImpl::findRoutine(std::string_view upperName) {
    if (const auto* routine = routines().find(upperName)) {
        return routine;
    }
    // Another connection may have made it since the catalogue was read: read again, once per
    // statement, as a name that is no routine is rare (a dotted name no table or alias takes).
    if (routinesReread_) {
        return nullptr;
    }
    routinesReread_ = true;
    routines_.reset();
    return routines().find(upperName);
}

dialect::NameLookup Connection::ServerImpl::nameLookup() {
    routinesReread_ = false;
    dialect::NameLookup names;
    names.isRoutine = [this](std::string_view upperName) {
        return findRoutine(upperName) != nullptr;
    };
    names.routineParameters =
        [this](std::string_view upperName) -> std::optional<std::vector<std::string>> {
        if (const auto* routine = findRoutine(upperName)) {
            return routine->parameters;
        }
        return std::nullopt;
    };
    names.routineResult = [this](std::string_view upperName) -> std::string {
        const auto* routine = findRoutine(upperName);
        return routine ? routine->result : std::string();
    };
    names.routineParameterKinds = [this](std::string_view upperName) -> std::optional<std::string> {
        const auto* routine = findRoutine(upperName);
        if (!routine) {
            return std::nullopt;
        }
        if (routine->procedure) {
            throw ora::error(ora::Code::PlsqlBlock,
                             {"line 1, column 7: PLS-00222: no function with name '" +
                              lastPart(routine->name) + "' exists in this scope"});
        }
        return routine->kinds;
    };
    names.tableColumns = [this](std::string_view schema, std::string_view table) {
        return tableColumns(dialect::pgSessionSchema(std::string(schema)), table);
    };
    return names;
}

void Connection::ServerImpl::atomically(const std::function<void()>& work) {
    constexpr const char* kUnit = "kavro_unit";
    if (!inTransaction()) {
        exec("BEGIN");
        cursorTransaction_ = true;  // a transaction of the engine's own: settled below
    }
    exec(std::string("SAVEPOINT ") + kUnit);
    try {
        work();
    } catch (const Error&) {
        exec(std::string("ROLLBACK TO SAVEPOINT ") + kUnit);
        exec(std::string("RELEASE SAVEPOINT ") + kUnit);
        settleAutocommit();
        throw;
    }
    exec(std::string("RELEASE SAVEPOINT ") + kUnit);
    settleAutocommit();
}

Oid Connection::ServerImpl::describeResult(const std::string& sql,
                                           const std::vector<Oid>& parameterTypes) {
    pg::ResultHandle prepared(PQprepare(
        conn(), "", sql.c_str(), static_cast<int>(parameterTypes.size()), parameterTypes.data()));
    if (!prepared || PQresultStatus(prepared.get()) != PGRES_COMMAND_OK) {
        throw pg::serverError(conn(), prepared.get());
    }
    pg::ResultHandle described(PQdescribePrepared(conn(), ""));
    if (!described || PQresultStatus(described.get()) != PGRES_COMMAND_OK) {
        throw pg::serverError(conn(), described.get());
    }
    return PQnfields(described.get()) > 0 ? PQftype(described.get(), 0) : 25;
}

void Connection::ServerImpl::createRoutine(const catalogue::RoutineRow& row) {
    CallLock call(*gate_);
    const std::string schema = row.name.substr(0, row.name.find('.'));
    const std::string name = row.name.substr(row.name.find('.') + 1);
    const bool function = row.kind == "FUNCTION";
    const std::vector<Parameter> parameters = parametersOf(row);

    // The body's binds are the parameters, in their declared types (text where none is
    // declared: the server must be told one).
    dialect::NameLookup names = nameLookup();
    std::string signature;
    std::vector<Oid> types;
    for (const Parameter& p : parameters) {
        types.push_back(typeNumber(pg::parameterKind(p.type)));
        names.bindTypes.set(p.name,
                            dialect::declaredType(p.type.empty() ? "VARCHAR2" : p.type).type);
        signature += (signature.empty() ? "" : ", ") + pg::quotedName(p.name) + " " +
                     pg::parameterType(p.type);
    }

    const auto statements = bodyStatements(row, parameters, names);
    const std::string routine = pg::routineName(row.name);
    atomically([&] {
        auto owner = exec(kSchemaOwnerQuery, {Value(schema)});
        if (PQntuples(owner.get()) == 0 || std::string_view(PQgetvalue(owner.get(), 0, 1)) != "t") {
            throw ora::error(ora::Code::InsufficientPrivileges);
        }
        const std::string ownerName = PQgetvalue(owner.get(), 0, 0);

        // Made again: the one before goes (its signature may differ), its grants stay.
        std::string grantees;
        auto existing = exec(kExistingQuery, {Value(pg::quotedName(schema)), Value(name)});
        for (int i = 0; i < PQntuples(existing.get()); ++i) {
            exec(std::string("DROP ROUTINE ") + PQgetvalue(existing.get(), i, 0));
            const std::string granted = PQgetvalue(existing.get(), i, 1);
            if (!granted.empty()) {
                grantees += (grantees.empty() ? "" : ", ") + granted;
            }
        }

        std::string body;
        for (std::size_t i = 0; i + (function ? 1 : 0) < statements.size(); ++i) {
            body += statements[i]->sql + ";\n";
        }
        std::string result;
        if (function) {
            const std::string query = "(" + statements.back()->sql + ") AS q(v)";
            if (row.returns.empty()) {
                // No declared type: the query's own.
                const Oid type = describeResult("SELECT q.v FROM " + query, types);
                result = isNumberType(type) ? "numeric"
                         : isDateType(type) ? "timestamp(0)"
                                            : "text";
                body += "SELECT CAST(q.v AS " + result + ") FROM " + query + " LIMIT 1";
            } else {
                result = pg::parameterType(row.returns);
                body += "SELECT " + declaredValue(row.returns, "q.v", row.name) + " FROM " + query +
                        " LIMIT 1";
            }
        }
        exec("CREATE " + std::string(function ? "FUNCTION " : "PROCEDURE ") + routine + "(" +
             signature + ")" + (function ? " RETURNS " + result : std::string()) +
             " LANGUAGE sql SECURITY DEFINER SET search_path = " + pg::kRoutineSearchPath + " AS " +
             literal(body));
        const std::string made = "ROUTINE " + routine + "(" + signature + ")";
        exec("REVOKE EXECUTE ON " + made + " FROM PUBLIC");
        if (!grantees.empty()) {
            exec("GRANT EXECUTE ON " + made + " TO " + grantees);
        }
        const auto maker = exec("SELECT current_user");
        if (ownerName != PQgetvalue(maker.get(), 0, 0)) {
            exec("ALTER " + made + " OWNER TO " + pg::quotedName(ownerName));
        }
    });
    // A name that was not a routine translates differently now.
    forgetTranslations();
}

}  // namespace kavro::engine
