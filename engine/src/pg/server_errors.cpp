#include "server_errors.h"

#include <string>
#include <utility>

#include "dialect/values/ora_codes.h"
#include "dialect/values/pg_builtins.h"
#include "kavro/sql_text.h"

namespace kavro::engine::pg {

namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The first name in double quotes in a message ('column "x" does not exist' -> x).
std::string_view firstQuoted(std::string_view message) {
    const auto open = message.find('"');
    if (open == std::string_view::npos) {
        return {};
    }
    const auto close = message.find('"', open + 1);
    return close == std::string_view::npos ? std::string_view{}
                                           : message.substr(open + 1, close - open - 1);
}

// The table a failure names as users know it: the rows of a global temporary table
// ("KAVRO_ORA"."SCHEMA.TABLE") are its table SCHEMA.TABLE.
std::pair<std::string_view, std::string_view> oracleTable(const ServerFailure& failure) {
    const auto dot = failure.table.find('.');
    if (failure.schema == dialect::kPgSupportSchema && dot != std::string_view::npos) {
        return {failure.table.substr(0, dot), failure.table.substr(dot + 1)};
    }
    return {failure.schema, failure.table};
}

// "SCHEMA.NAME" of a constraint, as Oracle names it in ORA-00001 and ORA-02290.
std::string constraintName(const ServerFailure& failure) {
    std::string name(failure.constraint);
    if (const auto schema = oracleTable(failure).first; !schema.empty()) {
        name = std::string(schema) + "." + name;
    }
    return name;
}

// "SCHEMA"."TABLE"."COLUMN", as ORA-01400 names the column.
std::string columnPath(const ServerFailure& failure) {
    std::string path;
    const auto [schema, table] = oracleTable(failure);
    for (std::string_view part : {schema, table, failure.column}) {
        if (part.empty()) {
            continue;
        }
        path += (path.empty() ? "\"" : ".\"") + std::string(part) + "\"";
    }
    return path;
}

// The name in double quotes in "savepoint \"A\" does not exist"; "?" when there is none.
std::string quotedName(std::string_view message) {
    const auto open = message.find('"');
    const auto close = open == std::string_view::npos ? open : message.find('"', open + 1);
    if (close == std::string_view::npos) {
        return "?";
    }
    return std::string(message.substr(open + 1, close - open - 1));
}

// The length in "value too long for type character varying(5)".
std::string declaredLength(std::string_view message) {
    const auto open = message.rfind('(');
    const auto close = message.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
        return "?";
    }
    return std::string(message.substr(open + 1, close - open - 1));
}

// RAISE_APPLICATION_ERROR's code, which our support function sends as SQLSTATE K0nnn (ORA-20nnn);
// 0 for any other state.
int applicationErrorCode(std::string_view state) {
    if (state.size() != 5 || !startsWith(state, "K0")) {
        return 0;
    }
    int n = 0;
    for (char c : state.substr(2)) {
        if (c < '0' || c > '9') {
            return 0;
        }
        n = n * 10 + (c - '0');
    }
    return 20000 + n;
}

}  // namespace

Error mapServerError(const ServerFailure& f) {
    if (const int code = applicationErrorCode(f.sqlState)) {
        return Error(code, std::string(f.message));
    }
    if (startsWith(f.message, "ORA-")) {
        return Error::fromMessage(std::string(f.message));
    }
    const std::string_view state = f.sqlState;
    if (state == "23505") {
        return ora::error(ora::Code::UniqueConstraint, {constraintName(f)});
    }
    if (state == "23502") {
        return ora::error(ora::Code::NullIntoNotNull, {columnPath(f)});
    }
    if (state == "23503") {
        // The server words the two directions of a foreign key apart; Oracle codes them apart.
        return startsWith(f.message, "update or delete on")
                   ? ora::error(ora::Code::ChildRecordFound)
                   : ora::error(ora::Code::ParentKeyNotFound);
    }
    if (state == "23514") {
        return ora::error(ora::Code::CheckConstraint, {constraintName(f)});
    }
    if (state == "55P03") {
        return ora::error(ora::Code::ResourceBusy);
    }
    if (state == "40P01") {
        return ora::error(ora::Code::Deadlock);
    }
    if (state == "42501") {
        return ora::error(ora::Code::InsufficientPrivileges);
    }
    if (state == "42P01") {
        return ora::error(ora::Code::NoSuchTable);
    }
    if (state == "42703") {
        return ora::about(ora::Code::InvalidIdentifier,
                          "\"" + std::string(firstQuoted(f.message)) + "\"");
    }
    if (state == "42883") {
        return ora::detailed(ora::Code::InvalidIdentifier, f.message);
    }
    if (state == "42701") {
        return ora::error(ora::Code::DuplicateColumn);
    }
    if (state == "42P07" || state == "42710" || state == "42P06") {
        return ora::error(ora::Code::NameInUse);
    }
    if (state == "0LP01") {
        // A role grant that would make a role hold itself.
        return ora::error(ora::Code::CircularRoleGrant);
    }
    if (state == "22001") {
        // The server names neither the column nor the value's length.
        return ora::error(ora::Code::ValueTooLarge, {columnPath(f).empty() ? "?" : columnPath(f),
                                                     "?", declaredLength(f.message)});
    }
    if (state == "22012") {
        return ora::error(ora::Code::DivisionByZero);
    }
    if (state == "22P02") {
        return ora::error(ora::Code::InvalidNumber);
    }
    if (state == "22007" || state == "22008") {
        return ora::error(ora::Code::LiteralDoesNotMatchFormat);
    }
    if (state == "22003") {
        return startsWith(f.message, "numeric field overflow")
                   ? ora::error(ora::Code::PrecisionExceeded, {""})
                   : ora::error(ora::Code::NumericOverflow);
    }
    if (state == "57014") {
        // A cancel and the statement time limit alike.
        return ora::error(ora::Code::Cancelled);
    }
    if (state == "3B001") {
        // The translator names the user's savepoints "USER:name" on the server.
        std::string name = quotedName(f.message);
        if (name.rfind("USER:", 0) == 0) {
            name.erase(0, 5);
        }
        return ora::error(ora::Code::SavepointNeverEstablished, {name});
    }
    if (state == "25001") {
        return ora::error(ora::Code::SetTransactionFirst);
    }
    if (state == "53100") {
        return ora::error(ora::Code::DiskFull);
    }
    if (state == "53200") {
        return ora::error(ora::Code::OutOfMemory);
    }
    if (startsWith(state, "08") || state == "57P01") {
        return ora::error(ora::Code::EndOfCommunication);
    }
    return ora::internal({state, f.message});
}

Error serverError(PGconn* conn, const PGresult* result) {
    const auto field = [result](int code) -> std::string_view {
        const char* value = result ? PQresultErrorField(result, code) : nullptr;
        return value ? value : "";
    };
    ServerFailure failure{field(PG_DIAG_SQLSTATE),    field(PG_DIAG_MESSAGE_PRIMARY),
                          field(PG_DIAG_SCHEMA_NAME), field(PG_DIAG_TABLE_NAME),
                          field(PG_DIAG_COLUMN_NAME), field(PG_DIAG_CONSTRAINT_NAME)};
    if (failure.sqlState.empty()) {
        // No answer from the server: the connection itself failed.
        if (PQstatus(conn) != CONNECTION_OK) {
            return ora::error(ora::Code::EndOfCommunication);
        }
        const char* message = PQerrorMessage(conn);
        return ora::internal({message ? message : ""});
    }
    return mapServerError(failure);
}

}  // namespace kavro::engine::pg
