#include "schema_watch.h"

#include <string>

#include "dialect/translate/printer.h"

namespace kavro::engine {

namespace {

sqlite3_int64 schemaVersion(sqlite3* db, const std::string& schema) {
    Statement version(db, "PRAGMA " + dialect::quoteName(schema) + ".schema_version");
    return version.step() ? version.columnInt(0) : 0;
}

}  // namespace

bool SchemaWatch::changed(sqlite3* db) {
    if (seen_.empty()) {
        Statement list(db, "PRAGMA database_list");
        while (list.step()) {
            seen_.push_back({std::string(list.columnText(1)), 0, 0});
        }
        for (Seen& s : seen_) {
            sqlite3_file_control(db, s.schema.c_str(), SQLITE_FCNTL_DATA_VERSION, &s.data);
            s.version = schemaVersion(db, s.schema);
        }
        return false;
    }
    bool changed = false;
    for (Seen& s : seen_) {
        unsigned int data = 0;
        sqlite3_file_control(db, s.schema.c_str(), SQLITE_FCNTL_DATA_VERSION, &data);
        if (data == s.data) {
            continue;
        }
        s.data = data;
        const sqlite3_int64 version = schemaVersion(db, s.schema);
        changed = changed || version != s.version;
        s.version = version;
    }
    return changed;
}

}  // namespace kavro::engine
