#include "table_columns.h"

#include <string>

#include "catalogue.h"
#include "sqlite_handles.h"

namespace kavro::engine {

std::optional<std::vector<dialect::TableColumn>> tableColumns(sqlite3* db, std::string_view schema,
                                                              std::string_view table) {
    // The catalogue's private tables do not exist for users, not even by their columns.
    const std::string name(table);
    if (catalogue::isPrivateTable(name.c_str())) {
        return std::nullopt;
    }
    Statement columns(db, "SELECT name, type FROM pragma_table_info(?1, ?2) ORDER BY cid");
    columns.bindText(1, table);
    if (schema.empty()) {
        columns.bindNull(2);
    } else {
        columns.bindText(2, schema);
    }
    std::vector<dialect::TableColumn> out;
    while (columns.step()) {
        out.push_back({std::string(columns.columnText(0)), std::string(columns.columnText(1))});
    }
    if (out.empty()) {
        return std::nullopt;
    }
    return out;
}

}  // namespace kavro::engine
