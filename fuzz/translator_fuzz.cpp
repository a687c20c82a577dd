// Fuzz target of the Oracle dialect translator. Any input must end in a translation or in an
// ORA error; a translated query or DML statement must be SQL that SQLite can parse (failures to
// find tables or columns are fine: the fuzz database holds only DUAL), and its ?N markers must
// stay within the parameters it lists. Queries are also run for a few rows, which drives the
// Oracle functions with whatever arguments the input spells.
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialect/functions/registration.h"
#include "dialect/plsql/program.h"
#include "dialect/translate/splitter.h"
#include "dialect/translate/translator.h"
#include "sqlite_errors.h"
#include "temporary_tables.h"

namespace {

using kavro::engine::dialect::StatementKind;
using kavro::engine::dialect::Translation;

// The contract's routines and their parameters.
std::optional<std::vector<std::string>> routineParameters(std::string_view name) {
    if (name == "KAVRO.PKG_KAVRO.GET_EMPRESA" || name == "KAVRO.SET_NLS_PARAMETERS") {
        return std::vector<std::string>{};
    }
    if (name == "KAVRO.PERMISSAO_EMPRESA" || name == "KAVRO.PKG_KAVRO.SET_EMPRESA") {
        return std::vector<std::string>{"P_EMPRESA"};
    }
    if (name == "KAVRO.PKG_ERRO.MENSAGEM_ERRO") {
        return std::vector<std::string>{"P_TEXTO"};
    }
    return std::nullopt;
}

[[noreturn]] void fail(const char* why, const std::string& detail) {
    std::fprintf(stderr, "translator fuzz: %s\n%s\n", why, detail.c_str());
    std::abort();
}

int stepBudget = 0;

sqlite3* database() {
    static sqlite3* db = [] {
        sqlite3* handle = nullptr;
        sqlite3_open(":memory:", &handle);
        sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        kavro::engine::dialect::registerOracleFunctions(handle, "FUZZ");
        kavro::engine::registerTemporaryTables(handle);
        // DUAL, and two small tables that share a column name for the joins to resolve.
        sqlite3_exec(handle,
                     "CREATE TABLE DUAL (DUMMY TEXT); INSERT INTO DUAL VALUES ('X');"
                     "CREATE TABLE T (A, B); INSERT INTO T VALUES (1, 'x'), (2, NULL);"
                     "CREATE TABLE U (A, C); INSERT INTO U VALUES (1, 10), (1, 11);",
                     nullptr, nullptr, nullptr);
        // Bounded work per input: no huge values, no endless recursive queries.
        sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, 1 << 20);
        sqlite3_progress_handler(
            handle, 1000, [](void* budget) { return --*static_cast<int*>(budget) < 0 ? 1 : 0; },
            &stepBudget);
        return handle;
    }();
    return db;
}

// Text SQLite cannot parse at all, told by the Oracle error the engine makes of the failure: a
// name the input spells may hold any words. An internal error (ORA-00600) is a fault of the
// translation as well: every statement ends in its answer or in Oracle's error for it.
bool isTranslationFault(int resultCode, const char* message) {
    const int code = kavro::engine::mapSqliteError(resultCode, message).code();
    return code == 900 || code == 933 || code == 600;
}

kavro::engine::dialect::NameLookup nameLookup() {
    kavro::engine::dialect::NameLookup names;
    names.isRoutine = [](std::string_view name) { return routineParameters(name).has_value(); };
    names.routineParameters = routineParameters;
    names.tableColumns = [](std::string_view, std::string_view table)
        -> std::optional<std::vector<kavro::engine::dialect::TableColumn>> {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(database(), "SELECT name FROM pragma_table_info(?1)", -1, &statement,
                           nullptr);
        sqlite3_bind_text(statement, 1, table.data(), static_cast<int>(table.size()),
                          SQLITE_TRANSIENT);
        std::vector<kavro::engine::dialect::TableColumn> columns;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            columns.push_back(
                {reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), {}});
        }
        sqlite3_finalize(statement);
        if (columns.empty()) {
            return std::nullopt;
        }
        return columns;
    };
    return names;
}

void requireParsable(const std::string& sql, std::size_t parameterCount, bool run = false) {
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v2(database(), sql.c_str(), -1, &statement, nullptr);
    if (rc != SQLITE_OK) {
        const char* message = sqlite3_errmsg(database());
        if (isTranslationFault(sqlite3_extended_errcode(database()), message)) {
            fail(message, sql);
        }
        return;
    }
    const int markers = sqlite3_bind_parameter_count(statement);
    if (run) {
        for (int i = 1; i <= markers; ++i) {
            sqlite3_bind_int(statement, i, i);
        }
        stepBudget = 100;
        int rc = SQLITE_ROW;
        for (int rows = 0; rows < 5 && (rc = sqlite3_step(statement)) == SQLITE_ROW; ++rows) {
        }
        const char* message = sqlite3_errmsg(database());
        if (rc != SQLITE_ROW && rc != SQLITE_DONE && rc != SQLITE_INTERRUPT &&
            std::strncmp(message, "ORA-", 4) != 0 && isTranslationFault(rc, message)) {
            fail(message, sql);
        }
    }
    sqlite3_finalize(statement);
    if (static_cast<std::size_t>(markers) > parameterCount) {
        fail("parameter marker beyond the parameter list", sql);
    }
}

void check(const Translation& t) {
    switch (t.kind) {
        case StatementKind::Query:
            requireParsable(t.sql, t.parameters.size(), true);
            break;
        case StatementKind::Dml:
            requireParsable(t.sql, t.parameters.size());
            break;
        case StatementKind::Block:
            kavro::engine::dialect::plsql::forEachStatement(
                *t.program, [](const Translation& piece) { check(piece); },
                [](const std::string&) {});
            break;
        default:
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view sql(reinterpret_cast<const char*>(data), size);
    try {
        static const auto names = nameLookup();
        check(kavro::engine::dialect::translate(sql, names));
    } catch (const kavro::engine::Error& e) {
        if (std::strncmp(e.what(), "ORA-", 4) != 0) {
            fail("error without an ORA code", e.what());
        }
    }
    try {
        for (const auto& statement : kavro::engine::dialect::splitStatements(sql)) {
            if (statement.size() > sql.size()) {
                fail("a split statement longer than its script", statement);
            }
        }
    } catch (const kavro::engine::Error&) {
    }
    return 0;
}
