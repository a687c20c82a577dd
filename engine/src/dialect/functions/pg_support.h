// What the statements printed for PostgreSQL call on the server: our schema of SQL and PL/pgSQL
// functions (Oracle's conversions, formats, text and date functions where the server's answer is
// not Oracle's), the orafce extension and a DUAL table. The driver runs the script, as the server
// account, when it creates a database; running it again changes nothing.
#pragma once

#include <string>

namespace kavro::engine::dialect {

std::string postgresSupportSql();
// The part stored routines and PL/SQL blocks call (pg_support_routines.cpp).
std::string postgresRoutineSupportSql();

}  // namespace kavro::engine::dialect
