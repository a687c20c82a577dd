/*
 * Writes a schema and a table as double-quoted identifiers joined by a dot, or the table alone
 * when the schema is empty.
 */
#include "server_catalogue.h"

namespace kavro::engine::pg {

namespace {

// Each embedded double quote is doubled, so A"B becomes "A""B".
std::string quoted(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    return out + "\"";
}

}  // namespace

std::string qualifiedName(std::string_view schema, std::string_view table) {
    return schema.empty() ? quoted(table) : quoted(schema) + "." + quoted(table);
}

}  // namespace kavro::engine::pg
