// Case "pg": the engine on a PostgreSQL server. On a scaled demo database made in a database of
// its own on the server libpq's environment names, with a 2,000-line invoice, it times the Shipping
// Details report statement through the Oracle dialect against the same query written by hand for
// PostgreSQL and run straight through libpq; then eight host sessions write the 120-line report to
// PDF for 20 seconds against the server, and the same eight against an embedded database.
#include <libpq-fe.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_case.h"
#include "bench_folder.h"
#include "cpu_placement.h"
#include "demo/demo_database.h"
#include "demo/invoice_generator.h"
#include "demo/scratch_server.h"
#include "kavro/engine.h"
#include "report_reading.h"
#include "session_load.h"

namespace kavro::bench {
namespace {

constexpr int kScaleInvoices = 200;
constexpr int kLargeInvoiceLines = 2000;
constexpr int kReportRuns = 15;
constexpr int kSessions = 8;
constexpr double kSessionSeconds = 20;

// The report statement as one would write it for PostgreSQL over the same tables: explicit joins,
// LEFT JOIN for the optional references, CASE and coalesce for decode and nvl. The tables and
// columns carry Oracle's upper-case names, so they are quoted.
constexpr const char* kNativeReportSql = R"(
select v.*,
       sum(v.total) over () total_invoice,
       round(((sum(v.total) over ()) - v.advanced), 2) ballanced
from (
  select imp."RAZAO_SOCIAL" importer, cons."RAZAO_SOCIAL" consignee, ind."CIFRA" moeda,
         p."DESCRICAO" destination, po."DESCRICAO" portofdestination,
         con."NUMERO_CONTAINER" numcontainer, con."ID_CONTAINER" idcontainer,
         emp."RAZAO_SOCIAL" razaosocial, i."NUMERO_INVOICE" invoice, i."NOME_NAVIO" vessel,
         i."DATA_EXPECTATIVA_SAIDA" etd, i."DATA_EXPECTATIVA_CHEGADA" eta, i."ID_INVOICE" id_invoice,
         i."DEAD_LINE_DRAFT" dead_line_draft, ov."DESCRICAO" contract, pro."CODIGO_PRODUTO" code,
         coalesce(conp."DESCRICAO_CLIENTE", pro."DESCRICAO") product,
         conp."PESO_EXPEDIDO" netweight, conp."PESO_BRUTO_EXPEDIDO" grossweight,
         conp."VALOR" * 1000 unitprice, ov."SHIPPING_MARKS" shippingmarks,
         ov."ID_ORDEM_VENDA" id_ordem_venda,
         coalesce((select sum(t."VALOR") from "KAVRO_FIN"."MOVIMENTO_CONTRATO_CAMBIO" t
                    where t."ID_INVOICE" = i."ID_INVOICE" and t."ADIANTAMENTO" = 1), 0) advanced,
         round(coalesce(case when conp."TIPO_UNIDADE" = 'P' then conp."PESO_EXPEDIDO"
                             else conp."QUANTIDADE_EXPEDIDO" end,
                        conp."QUANTIDADE") * conp."VALOR", 2) total,
         conp."QUANTIDADE_EXPEDIDO" cartons
    from "KAVRO_VEN"."INVOICE" i
    join "KAVRO_VEN"."ORDEM_VENDA" ov on ov."ID_ORDEM_VENDA" = i."ID_ORDEM_VENDA"
    join "KAVRO_FIN"."INDICE" ind on ind."CODIGO_INDICE" = ov."CODIGO_MOEDA"
    join "KAVRO_FIS"."EMPRESA" emp on emp."CODIGO_EMPRESA" = ov."CODIGO_EMPRESA"
    join "KAVRO_VEN"."CONTAINER" con on con."ID_INVOICE" = i."ID_INVOICE"
    join "KAVRO_VEN"."CONTAINER_PRODUTO" conp on conp."ID_CONTAINER" = con."ID_CONTAINER"
    join "KAVRO_VEN"."PRODUTO" pro on pro."SEQUENCIAL_PRODUTO" = conp."SEQUENCIAL_PRODUTO"
    left join "KAVRO_FIS"."PAIS" p on p."ID_PAIS" = ov."PAIS_DESTINO"
    left join "KAVRO_VEN"."PORTO" po on po."SEQUENCIAL_PORTO" = i."PORTO_DESTINO"
    left join "KAVRO_FIN"."CLIENTE" cons on cons."CODIGO_CLIENTE" = ov."CODIGO_CONSIGNATARIO"
    left join "KAVRO_FIN"."CLIENTE" imp on imp."CODIGO_CLIENTE" = ov."CODIGO_CLIENTE"
   where i."ID_INVOICE" = $1::numeric
     and ov."CODIGO_EMPRESA" = $2::numeric
) v
order by v.id_invoice, v.idcontainer, v.code
)";

constexpr const char* kNoServer =
    "needs a PostgreSQL server: run it as `pg_virtualenv -t build/bin/kavro-bench pg` (Debian's "
    "postgresql-common starts a throw-away server), or set PGHOST, PGPORT, PGUSER and PGPASSWORD "
    "to an existing server's account that may create databases and roles";

// A libpq connection of the user, as an application written for PostgreSQL would hold it.
class NativeConnection {
  public:
    NativeConnection(const std::string& database, const std::string& user,
                     const std::string& password) {
        const char* const keys[] = {"dbname", "user", "password", nullptr};
        const char* const values[] = {database.c_str(), user.c_str(), password.c_str(), nullptr};
        conn_.reset(PQconnectdbParams(keys, values, 0));
        if (!conn_ || PQstatus(conn_.get()) != CONNECTION_OK) {
            throw std::runtime_error("the native connection to the server failed");
        }
    }

    // The server processes of this machine serving `user`'s connections to this database; none
    // when the server runs elsewhere (reached otherwise than by a Unix socket or the loopback, or
    // its process numbers are not this machine's server processes).
    std::vector<pid_t> localBackendsOf(const std::string& user) const {
        const std::string host = PQhost(conn_.get()) ? PQhost(conn_.get()) : "";
        if (!(host.empty() || host.front() == '/' || host == "localhost" || host == "127.0.0.1" ||
              host == "::1")) {
            return {};
        }
        const char* const values[] = {user.c_str()};
        std::unique_ptr<PGresult, decltype(&PQclear)> result(
            PQexecParams(conn_.get(),
                         "SELECT pid FROM pg_stat_activity WHERE usename = $1 AND datname = "
                         "current_database()",
                         1, nullptr, values, nullptr, nullptr, 0),
            &PQclear);
        std::vector<pid_t> pids;
        for (int row = 0;
             PQresultStatus(result.get()) == PGRES_TUPLES_OK && row < PQntuples(result.get());
             ++row) {
            const char* pid = PQgetvalue(result.get(), row, 0);
            std::string name;
            std::getline(std::ifstream(std::string("/proc/") + pid + "/comm"), name);
            if (name != "postgres") {
                return {};
            }
            pids.push_back(static_cast<pid_t>(std::atol(pid)));
        }
        return pids;
    }

    void command(const char* sql) const {
        std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(conn_.get(), sql), &PQclear);
        if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
            throw std::runtime_error(std::string(sql) + ": " + PQerrorMessage(conn_.get()));
        }
    }

    // Runs the hand-written report query and reads every value of every row as an application
    // would take it: numbers as numbers, texts as texts. Returns the rows.
    long runReport(std::int64_t invoice, int company) const {
        const std::string invoiceText = std::to_string(invoice);
        const std::string companyText = std::to_string(company);
        const char* const values[] = {invoiceText.c_str(), companyText.c_str()};
        std::unique_ptr<PGresult, decltype(&PQclear)> result(
            PQexecParams(conn_.get(), kNativeReportSql, 2, nullptr, values, nullptr, nullptr, 0),
            &PQclear);
        if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
            throw std::runtime_error(std::string("native report query: ") +
                                     PQerrorMessage(conn_.get()));
        }
        const int rows = PQntuples(result.get());
        const int columns = PQnfields(result.get());
        constexpr Oid kNumeric = 1700;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                if (PQgetisnull(result.get(), row, column)) {
                    continue;
                }
                const char* text = PQgetvalue(result.get(), row, column);
                if (PQftype(result.get(), column) == kNumeric) {
                    sink_ += std::strtod(text, nullptr);
                } else {
                    sinkText_.assign(
                        text, static_cast<std::size_t>(PQgetlength(result.get(), row, column)));
                }
            }
        }
        return rows;
    }

  private:
    std::unique_ptr<PGconn, decltype(&PQfinish)> conn_{nullptr, &PQfinish};
    mutable double sink_ = 0;
    mutable std::string sinkText_;
};

void runPgCase() {
    if (!demo::serverEnvironmentSet()) {
        throw std::runtime_error(kNoServer);
    }
    demo::ScratchServerDatabase database("kavro_bench_");
    const demo::DemoAccounts accounts{demo::ScratchServerDatabase::adminUser(),
                                      demo::ScratchServerDatabase::adminPassword(),
                                      "BENCH_" + randomText(8), randomText(24), randomText(29)};
    // The user is made by the demo as a role of the whole server, named by Oracle's rule.
    database.dropRoleAtEnd(accounts.user);
    demo::DemoOptions options;
    options.scale = kScaleInvoices;
    demo::createDemoDatabase(database.uri(), accounts, options);

    demo::GeneratedInvoice large;
    {
        engine::ScopedConnection admin(database.uri(), "\"" + accounts.administrator + "\"",
                                       accounts.administratorPassword);
        engine::Transaction transaction(admin.get());
        large = demo::InvoiceGenerator(admin.get(), 2000).addInvoice(kLargeInvoiceLines);
        transaction.commit();
    }
    // The server plans by the statistics of the tables: gathered now that the data is in, as a
    // database in use has them, rather than whenever the server's own vacuuming comes by.
    const NativeConnection admin(database.name(), accounts.administrator,
                                 accounts.administratorPassword);
    admin.command("VACUUM ANALYZE");

    // The Shipping Details report of the 2,000-line invoice, as the demo user on both sides.
    engine::ScopedConnection connection(database.uri(), accounts.user, accounts.password);
    const NativeConnection native(database.name(), accounts.user, accounts.password);
    {
        const SeparateCpus placement(admin.localBackendsOf(accounts.user));
        std::cout << "pg_placement: " << placement.description() << std::endl;
        compareWithNative("pg_", connection.get(), large.invoice, large.company, kLargeInvoiceLines,
                          kReportRuns,
                          [&] { return native.runReport(large.invoice, large.company); });
    }

    // Eight host sessions on the server, then on an embedded database, in the same run.
    printSessionLoad("pg", runSessionLoad(database.uri(), accounts.user, accounts.password,
                                          kLoadCompany, kLoadInvoice, kSessions, kSessionSeconds));
    printSessionLoad("embedded", runEmbeddedSessionLoad(kSessions, kSessionSeconds));
}

const CaseRegistration registration{
    {"pg",
     "on a PostgreSQL server (libpq's environment): the report through the dialect vs written "
     "for PostgreSQL (goal: ratio <= 1.10); 8 host sessions writing PDFs for 20 s on the server "
     "and on an embedded database (reports/s, p95, errors: 0)",
     runPgCase}};

}  // namespace
}  // namespace kavro::bench
