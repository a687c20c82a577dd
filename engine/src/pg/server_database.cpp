#include "server_database.h"

#include "database_folder.h"
#include "dialect/functions/pg_support.h"
#include "kavro/sql_text.h"
#include "server_address.h"
#include "server_errors.h"

namespace kavro::engine::pg {

namespace {

// The schemas of every database, as a folder has its schema files. Every account may name what is
// in them; what it may do with each object is the object's grants, as in Oracle.
std::string schemasSql() {
    std::string sql;
    for (const auto& schema : folder::kSchemas) {
        const std::string name = "\"" + upperName(schema.schema) + "\"";
        sql += "CREATE SCHEMA IF NOT EXISTS " + name + ";\nGRANT USAGE ON SCHEMA " + name +
               " TO PUBLIC;\n";
    }
    return sql;
}

}  // namespace

void createServerDatabase(const std::string& uri, const std::string& account,
                          const std::string& password) {
    ConnHandle conn = connect(uri, account, password);
    // One script, run as a whole: a failure leaves the database as it was.
    const std::string script =
        "BEGIN;\n" + dialect::postgresSupportSql() + "\n" + schemasSql() + "COMMIT;";
    ResultHandle result(PQexec(conn.get(), script.c_str()));
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK &&
        PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
        throw serverError(conn.get(), result.get());
    }
}

}  // namespace kavro::engine::pg
