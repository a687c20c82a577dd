#include "pg_server.h"

#include <stdexcept>

namespace kavro::test {

void requirePgServer() {
    if (!demo::serverEnvironmentSet()) {
        throw std::runtime_error(
            "no PostgreSQL server is named by PGHOST and PGPORT: run the tests through ./test.sh, "
            "or wrap them in pg_virtualenv (Debian's postgresql-common), which starts one");
    }
}

PgTestDatabase::PgTestDatabase() : ScratchServerDatabase((requirePgServer(), "kavro_t_")) {}

}  // namespace kavro::test
