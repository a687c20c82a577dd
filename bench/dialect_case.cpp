// Case "dialect": what the Oracle dialect costs. On a scaled demo database with a 2,000-line
// invoice it times the Shipping Details report statement through the engine against the same
// query written for SQLite and run straight on sqlite3; preparing a cursor over that statement,
// translated afresh and from the connection's cache; and opening a query over all product lines up
// to its first row at two table sizes (on-demand fetching keeps that constant).
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench_case.h"
#include "bench_folder.h"
#include "demo/demo_database.h"
#include "demo/invoice_generator.h"
#include "kavro/engine.h"
#include "native_folder.h"
#include "report_reading.h"
#include "reports/report_statements.h"
#include "timing.h"

namespace kavro::bench {
namespace {
namespace fs = std::filesystem;

constexpr int kScaleInvoices = 200;
constexpr int kLargeInvoiceLines = 2000;
constexpr int kMoreInvoices = 3000;  // added for the second table size
constexpr int kReportRuns = 15;
constexpr int kFirstRowRuns = 51;

// The report statement as one would write it for SQLite: explicit joins, LEFT JOIN for the
// optional references, CASE and coalesce for decode and nvl.
constexpr const char* kNativeReportSql = R"(
select v.*,
       sum(v.total) over() total_invoice,
       round(((sum(v.total) over()) - v.Advanced), 2) ballanced
from (
  select imp.razao_social Importer, cons.razao_social Consignee, ind.cifra Moeda,
         p.descricao Destination, po.descricao PortOfDestination,
         con.numero_container NumContainer, con.id_container IDContainer,
         emp.razao_social RazaoSocial, i.numero_invoice Invoice, i.nome_navio Vessel,
         i.data_expectativa_saida ETD, i.data_expectativa_chegada ETA, i.id_invoice,
         i.dead_line_draft, ov.descricao Contract, pro.codigo_produto Code,
         coalesce(conp.descricao_cliente, pro.descricao) Product,
         conp.peso_expedido NetWeight, conp.peso_bruto_expedido GrossWeight,
         conp.valor * 1000 UnitPrice, ov.shipping_marks ShippingMarks, ov.id_ordem_venda,
         coalesce((select sum(t.valor) from kavro_fin.movimento_contrato_cambio t
                    where t.id_invoice = i.id_invoice and t.adiantamento = 1), 0) Advanced,
         round(coalesce(case when conp.tipo_unidade = 'P' then conp.peso_expedido
                             else conp.quantidade_expedido end,
                        conp.quantidade) * conp.valor, 2) total,
         conp.quantidade_expedido cartons
    from kavro_ven.invoice i
    join kavro_ven.ordem_venda ov on ov.id_ordem_venda = i.id_ordem_venda
    join kavro_fin.indice ind on ind.codigo_indice = ov.codigo_moeda
    join kavro_fis.empresa emp on emp.codigo_empresa = ov.codigo_empresa
    join kavro_ven.container con on con.id_invoice = i.id_invoice
    join kavro_ven.container_produto conp on conp.id_container = con.id_container
    join kavro_ven.produto pro on pro.sequencial_produto = conp.sequencial_produto
    left join kavro_fis.pais p on p.id_pais = ov.pais_destino
    left join kavro_ven.porto po on po.sequencial_porto = i.porto_destino
    left join kavro_fin.cliente cons on cons.codigo_cliente = ov.codigo_consignatario
    left join kavro_fin.cliente imp on imp.codigo_cliente = ov.codigo_cliente
   where i.id_invoice = ?1
     and ov.codigo_empresa = ?2
) v
order by v.id_invoice, v.idcontainer, v.code
)";

// The database's files opened straight with sqlite3, read-only, schemas attached as the engine
// attaches them.
class NativeDatabase {
  public:
    explicit NativeDatabase(const fs::path& dir) : files_(dir / "main.db", SQLITE_OPEN_READONLY) {
        files_.attach(dir, {"kavro", "kavro_fis", "kavro_ven", "kavro_fin"});
    }
    NativeDatabase(const NativeDatabase&) = delete;
    NativeDatabase& operator=(const NativeDatabase&) = delete;

    // Runs the native report query and reads every value of every row; returns the rows.
    long runReport(std::int64_t invoice, int company) const {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db_, kNativeReportSql, -1, &raw, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("native report query: ") + sqlite3_errmsg(db_));
        }
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, &sqlite3_finalize);
        sqlite3_bind_double(raw, 1, static_cast<double>(invoice));
        sqlite3_bind_double(raw, 2, company);
        long rows = 0;
        const int columns = sqlite3_column_count(raw);
        while (sqlite3_step(raw) == SQLITE_ROW) {
            for (int i = 0; i < columns; ++i) {
                switch (sqlite3_column_type(raw, i)) {
                    case SQLITE_INTEGER:
                        sink_ += static_cast<double>(sqlite3_column_int64(raw, i));
                        break;
                    case SQLITE_FLOAT:
                        sink_ += sqlite3_column_double(raw, i);
                        break;
                    case SQLITE_TEXT:
                        sinkText_.assign(reinterpret_cast<const char*>(sqlite3_column_text(raw, i)),
                                         static_cast<std::size_t>(sqlite3_column_bytes(raw, i)));
                        break;
                    default:
                        break;
                }
            }
            ++rows;
        }
        return rows;
    }

  private:
    NativeFolder files_;
    sqlite3* const db_ = files_.get();
    mutable double sink_ = 0;
    mutable std::string sinkText_;
};

double countOf(engine::Connection& connection, const char* sql) {
    engine::Cursor cursor(connection, sql);
    cursor.execute();
    if (!cursor.fetch()) {
        return 0;
    }
    const engine::Value value = cursor.value(0);
    return value.isInteger() ? static_cast<double>(value.asInteger()) : value.asFloat();
}

// Opening a query over every product line and reading its first row.
void openFirstRow(engine::Connection& connection) {
    engine::Cursor cursor(connection, "SELECT * FROM kavro_ven.container_produto");
    cursor.execute();
    if (!cursor.fetch()) {
        throw std::runtime_error("no product lines");
    }
    (void)cursor.value(0);
}

void runDialectCase() {
    TemporaryFolder folder;
    const fs::path dir = folder.path() / "db";
    // The report runs as the demo user, whose rights come through its roles; the administrator
    // adds the data.
    const demo::DemoAccounts accounts{"BENCH_ADMIN_" + randomText(6), randomText(24),
                                      "BENCH_" + randomText(8), randomText(24), randomText(29)};
    demo::DemoOptions options;
    options.scale = kScaleInvoices;
    demo::createDemoDatabase(dir, accounts, options);

    engine::ScopedConnection admin(dir, accounts.administrator, accounts.administratorPassword);
    engine::ScopedConnection connection(dir, accounts.user, accounts.password);
    demo::GeneratedInvoice large;
    {
        engine::Transaction transaction(admin.get());
        large = demo::InvoiceGenerator(admin.get(), 2000).addInvoice(kLargeInvoiceLines);
        transaction.commit();
    }

    // The Shipping Details report of the 2,000-line invoice.
    const NativeDatabase native(dir);
    compareWithNative("", connection.get(), large.invoice, large.company, kLargeInvoiceLines,
                      kReportRuns, [&] { return native.runReport(large.invoice, large.company); });

    // Preparing a cursor over the report statement: a text the cache has not seen (a comment
    // that differs each time) is translated afresh, the same text again comes from the cache.
    int fresh = 0;
    const double cold = medianMicroseconds(101, [&] {
        const std::string text =
            std::string(reports::kShippingDetailsSql) + "\n-- run " + std::to_string(++fresh);
        engine::Cursor cursor(connection.get(), text);
    });
    constexpr int kBatch = 200;
    const double cached = medianMicroseconds(21, [&] {
        for (int i = 0; i < kBatch; ++i) {
            engine::Cursor cursor(connection.get(), reports::kShippingDetailsSql);
        }
    });
    printFigure("prepare_cold", cold, "us");
    printFigure("prepare_cached", cached / kBatch, "us");

    // Opening a query over all product lines, at two table sizes: a copy of the database gets
    // more invoices, and the two are opened in turn.
    const fs::path largeDir = folder.path() / "db_large";
    fs::copy(dir, largeDir, fs::copy_options::recursive);
    {
        engine::ScopedConnection largeAdmin(largeDir, accounts.administrator,
                                            accounts.administratorPassword);
        engine::Transaction transaction(largeAdmin.get());
        demo::InvoiceGenerator(largeAdmin.get(), 3000).addInvoices(kMoreInvoices);
        transaction.commit();
    }
    engine::ScopedConnection largeConnection(largeDir, accounts.user, accounts.password);
    const char* const countSql = "SELECT count(*) FROM kavro_ven.container_produto";
    printFigure("product_lines_small", countOf(connection.get(), countSql), "rows", 0);
    printFigure("product_lines_large", countOf(largeConnection.get(), countSql), "rows", 0);
    const InterleavedTimes firstRow =
        interleavedRuns(kFirstRowRuns, {timedSide([&] { openFirstRow(connection.get()); }),
                                        timedSide([&] { openFirstRow(largeConnection.get()); })});
    printFigure("open_first_row_small", firstRow.medianOf(0), "us");
    printFigure("open_first_row_large", firstRow.medianOf(1), "us");
    printFigure("open_first_row_large_vs_small_ratio", firstRow.medianRatio({1}, {0}), "x");
}

const CaseRegistration registration{
    {"dialect",
     "Shipping Details report through the Oracle dialect vs native SQLite (goal: ratio <= 1.10), "
     "cursor preparation cold and cached, first row of a large query at two sizes (goal: constant)",
     runDialectCase}};

}  // namespace
}  // namespace kavro::bench
