#include "sqlite_names.h"

#include <algorithm>
#include <cctype>

namespace kavro::engine::dialect {

namespace {

bool sameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool startsWithLetters(std::string_view name, std::string_view prefix) {
    return name.size() >= prefix.size() && sameLetters(name.substr(0, prefix.size()), prefix);
}

}  // namespace

bool isSqliteTable(std::string_view name) {
    return startsWithLetters(name, "sqlite_") || startsWithLetters(name, "pragma_") ||
           sameLetters(name, "dbstat");
}

bool isSqliteSchemaTable(std::string_view name) {
    for (const std::string_view table :
         {"sqlite_master", "sqlite_schema", "sqlite_temp_master", "sqlite_temp_schema"}) {
        if (sameLetters(name, table)) {
            return true;
        }
    }
    return false;
}

}  // namespace kavro::engine::dialect
