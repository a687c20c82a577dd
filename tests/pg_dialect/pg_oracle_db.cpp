#include "pg_oracle_db.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "dialect/functions/pg_support.h"
#include "dialect/translate/pg_types.h"
#include "dialect/translate/splitter.h"
#include "dialect/values/text_case.h"

namespace kavro::test {

using engine::dialect::upperText;

namespace {

constexpr Oid kNumericOid = 1700;
constexpr Oid kInt8Oid = 20;
constexpr Oid kInt4Oid = 23;
constexpr Oid kFloat8Oid = 701;

// A value as its text for a bind; nullopt for Null.
std::optional<std::string> bindText(const Value& v) {
    if (v.isNull()) {
        return std::nullopt;
    }
    if (v.isInteger()) {
        return std::to_string(v.asInteger());
    }
    if (v.isFloat()) {
        char buffer[64];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, v.asFloat());
        return std::string(buffer, end.ptr);
    }
    if (v.isText()) {
        // Oracle's empty text is Null.
        return v.asText().empty() ? std::nullopt : std::optional<std::string>(v.asText());
    }
    throw std::invalid_argument("the tables of cases bind numbers and text only");
}

// A numeric's text as the value the embedded engine reads: whole numbers as integers.
Value numberValue(const std::string& text) {
    std::int64_t whole = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), whole);
    if (error == std::errc() && end == text.data() + text.size()) {
        return whole;
    }
    double d = 0;
    std::from_chars(text.data(), text.data() + text.size(), d);
    if (d == std::trunc(d) && std::abs(d) < 9e15) {
        return static_cast<std::int64_t>(d);
    }
    return d;
}

}  // namespace

PgOracleDb::PgOracleDb() {
    const std::string info = "dbname=" + database_.name();
    conn_.reset(PQconnectdb(info.c_str()));
    if (!conn_ || PQstatus(conn_.get()) != CONNECTION_OK) {
        throw std::runtime_error(std::string("no connection to the test database: ") +
                                 (conn_ ? PQerrorMessage(conn_.get()) : "out of memory"));
    }
    engine::pg::ResultHandle quiet(PQexec(conn_.get(), "SET client_min_messages = warning"));
    engine::pg::ResultHandle installed(
        PQexec(conn_.get(), engine::dialect::postgresSupportSql().c_str()));
    if (PQresultStatus(installed.get()) != PGRES_COMMAND_OK &&
        PQresultStatus(installed.get()) != PGRES_TUPLES_OK) {
        throw std::runtime_error(std::string("the support functions: ") +
                                 PQerrorMessage(conn_.get()));
    }
}

engine::dialect::NameLookup PgOracleDb::lookup() const {
    engine::dialect::NameLookup names;
    PGconn* conn = conn_.get();
    names.tableColumns =
        [conn](std::string_view schema,
               std::string_view table) -> std::optional<std::vector<engine::dialect::TableColumn>> {
        const std::string s(schema);
        const std::string t(table);
        const char* values[] = {s.c_str(), t.c_str()};
        engine::pg::ResultHandle r(PQexecParams(
            conn,
            "SELECT a.attname, format_type(a.atttypid, a.atttypmod) FROM pg_attribute a "
            "JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
            "WHERE c.relname = $2 AND a.attnum > 0 AND NOT a.attisdropped "
            "AND (($1 = '' AND pg_table_is_visible(c.oid)) OR n.nspname = $1) ORDER BY a.attnum",
            2, nullptr, values, nullptr, nullptr, 0));
        if (PQresultStatus(r.get()) != PGRES_TUPLES_OK || PQntuples(r.get()) == 0) {
            return std::nullopt;
        }
        std::vector<engine::dialect::TableColumn> columns;
        for (int i = 0; i < PQntuples(r.get()); ++i) {
            columns.push_back({PQgetvalue(r.get(), i, 0),
                               engine::dialect::oracleTypeOf(PQgetvalue(r.get(), i, 1))});
        }
        return columns;
    };
    return names;
}

engine::dialect::Translation PgOracleDb::translate(std::string_view oracleSql) const {
    return engine::dialect::translate(oracleSql, lookup(), engine::dialect::Target::Postgres);
}

Rows PgOracleDb::query(std::string_view oracleSql, const Params& params) {
    engine::dialect::Translation t = translate(oracleSql);
    if (t.typedByBinds) {
        // The binds' types decide a result's type: translated again knowing them.
        engine::dialect::NameLookup names = lookup();
        for (const auto& [name, value] : params) {
            if (!value.isNull()) {
                names.bindTypes.set(upperText(name), value.isText()
                                                         ? engine::dialect::SqlType::Text
                                                         : engine::dialect::SqlType::Number);
            }
        }
        t = engine::dialect::translate(oracleSql, names, engine::dialect::Target::Postgres);
    }
    return run(t.sql, t.parameters, params);
}

void PgOracleDb::runScripts(const std::filesystem::path& folder) {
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
            } catch (const engine::Error& e) {
                throw std::runtime_error(file.string() + ": " + e.what());
            }
        }
    }
}

Rows PgOracleDb::raw(const std::string& sql) {
    return run(sql, {}, {});
}

Rows PgOracleDb::run(const std::string& sql, const std::vector<std::string>& names,
                     const Params& params) {
    std::vector<std::optional<std::string>> texts;
    for (const std::string& name : names) {
        const auto found = std::find_if(params.begin(), params.end(),
                                        [&](const auto& p) { return upperText(p.first) == name; });
        if (found == params.end()) {
            throw std::invalid_argument("no value bound to :" + name);
        }
        texts.push_back(bindText(found->second));
    }
    std::vector<const char*> values;
    for (const auto& t : texts) {
        values.push_back(t ? t->c_str() : nullptr);
    }
    engine::pg::ResultHandle r(PQexecParams(conn_.get(), sql.c_str(),
                                            static_cast<int>(values.size()), nullptr, values.data(),
                                            nullptr, nullptr, 0));
    const ExecStatusType status = PQresultStatus(r.get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        throw std::runtime_error(PQresultErrorMessage(r.get()) + std::string("  in: ") + sql);
    }
    Rows rows;
    for (int c = 0; c < PQnfields(r.get()); ++c) {
        rows.columns.push_back(PQfname(r.get(), c));
    }
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        std::vector<Value> row;
        for (int c = 0; c < PQnfields(r.get()); ++c) {
            if (PQgetisnull(r.get(), i, c)) {
                row.emplace_back();
                continue;
            }
            const std::string text = PQgetvalue(r.get(), i, c);
            const Oid type = PQftype(r.get(), c);
            const bool number =
                type == kNumericOid || type == kInt8Oid || type == kInt4Oid || type == kFloat8Oid;
            row.push_back(number ? numberValue(text) : Value(text));
        }
        rows.rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace kavro::test
