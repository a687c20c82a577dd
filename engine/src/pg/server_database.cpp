#include "server_database.h"

#include "dialect/functions/pg_support.h"
#include "server_address.h"
#include "server_errors.h"

namespace kavro::engine::pg {

void createServerDatabase(const std::string& uri, const std::string& account,
                          const std::string& password) {
    ConnHandle conn = connect(uri, account, password);
    // One script, run as a whole: a failure leaves the database as it was.
    const std::string script = "BEGIN;\n" + dialect::postgresSupportSql() + "\nCOMMIT;";
    ResultHandle result(PQexec(conn.get(), script.c_str()));
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK &&
        PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
        throw serverError(conn.get(), result.get());
    }
}

}  // namespace kavro::engine::pg
