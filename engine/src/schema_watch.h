// Watches the definitions of the tables of a connection's schemas, so that translations made
// with an old definition can be dropped.
#pragma once

#include <string>
#include <vector>

#include "sqlite_handles.h"

namespace kavro::engine {

// Tells when the definition of a table in one of the database's schemas changed, on this
// connection or another. Cheap when nothing changed: a schema's version is read only when its
// file's data version moved since the last look.
class SchemaWatch {
  public:
    // True when a schema's definition changed since the last call (false on the first).
    bool changed(sqlite3* db);

  private:
    struct Seen {
        std::string schema;
        unsigned int data = 0;
        sqlite3_int64 version = 0;
    };
    std::vector<Seen> seen_;
};

}  // namespace kavro::engine
