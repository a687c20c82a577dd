// Writes that SQLite runs as several statements (MERGE, INSERT ALL / INSERT FIRST). Their source
// is read once into a temporary table of the connection, the snapshot; the later steps read the
// snapshot, so what they write never changes what the source gives. The engine runs every step
// in one savepoint: all of them, or none.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kavro::engine::dialect {

// The snapshot's name; it lives in the connection's temporary storage while the statement runs.
inline constexpr std::string_view kWriteSourceTable = "KAVRO_WRITE_SOURCE";

// Whether `table` (as SQLite reports it) is the snapshot.
bool isWriteSourceTable(std::string_view table);

enum class WriteStepRole {
    Snapshot,        // sql: the query whose rows the snapshot keeps
    RefuseUnstable,  // sql: a query that finds a row when a target row is matched twice
    Write,           // sql: a write whose rows are not counted (MERGE's DELETE WHERE)
    CountedWrite,    // sql: a write whose changed rows count as the statement's rows
};

struct WriteStep {
    WriteStepRole role = WriteStepRole::Write;
    std::string sql;
};

}  // namespace kavro::engine::dialect
