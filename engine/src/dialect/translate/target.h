// Which database's SQL the translator writes: SQLite's for the embedded engine, PostgreSQL's for a
// server. The parse, the rewrites and the typing are the same for both; only the printing differs.
#pragma once

namespace kavro::engine::dialect {

enum class Target { Sqlite, Postgres };

}  // namespace kavro::engine::dialect
