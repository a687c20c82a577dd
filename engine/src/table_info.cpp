#include "table_info.h"

#include <memory>
#include <string>

#include "dialect/translate/printer.h"

namespace kavro::engine {

using dialect::quoteName;
using dialect::TableColumn;

std::optional<std::vector<TableColumn>> tableInfo(sqlite3* db, std::string_view schema,
                                                  std::string_view table) {
    std::string sql = "PRAGMA ";
    if (!schema.empty()) {
        sql += quoteName(std::string(schema)) + ".";
    }
    sql += "table_info(" + quoteName(std::string(table)) + ")";
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return std::nullopt;  // an unknown schema: the statement itself will say so
    }
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> info(raw, &sqlite3_finalize);
    const auto text = [&](int column) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(raw, column));
        return p ? std::string(p) : std::string();
    };
    std::vector<TableColumn> columns;
    while (sqlite3_step(raw) == SQLITE_ROW) {
        columns.push_back({text(1), text(2)});
    }
    if (columns.empty()) {
        return std::nullopt;
    }
    return columns;
}

}  // namespace kavro::engine
