#include "table_columns.h"

#include <string>

#include "catalogue.h"
#include "table_info.h"

namespace kavro::engine {

std::optional<std::vector<dialect::TableColumn>> tableColumns(sqlite3* db, std::string_view schema,
                                                              std::string_view table) {
    // The catalogue's private tables do not exist for users, not even by their columns.
    const std::string name(table);
    if (catalogue::isPrivateTable(name.c_str())) {
        return std::nullopt;
    }
    return tableInfo(db, schema, table);
}

}  // namespace kavro::engine
