// Case "shipping": the Shipping Details report written headless to PDF, from the call to the
// written file, for the demo's longest invoice and for a generated 2,000-line invoice, with the
// share spent in the report query, the layout (both passes) and the writing. The floor is what the
// same pages cost at the least: the query's time plus the report case's drawing floor (the pages'
// texts and lines drawn straight onto a QPdfWriter), in the same run.
#include <QApplication>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench_case.h"
#include "bench_folder.h"
#include "demo/demo_database.h"
#include "demo/invoice_generator.h"
#include "drawing_floor.h"
#include "kavro/engine.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/definition/report.h"
#include "platform/report/devices/paged_devices.h"
#include "platform/report/pages/page_list.h"
#include "plugin/headless_pdf.h"
#include "plugin/library.h"
#include "reports/shipping_details_request.h"
#include "timing.h"

namespace kavro::bench {
namespace {

namespace fs = std::filesystem;

constexpr int kLargeInvoiceLines = 2000;
constexpr int kRuns = kMinRatioRounds;

struct Timings {
    double total = 0;  // seconds, call to written file
    double query = 0;
    double layout = 0;
    double write = 0;
    double floor = 0;
    double floorRatio = 0;  // call to written file over query plus drawing floor, per round
    int pages = 0;
    int rows = 0;
};

Timings TimeInvoice(int company, const QString& number, const fs::path& dir) {
    const QString pdf = QString::fromStdString((dir / "shipping.pdf").string());
    const QString floorPdf = QString::fromStdString((dir / "floor.pdf").string());

    // The run in its parts, on one request, whose first pages the writing and the floor draw.
    reports::TShippingDetailsRequest request(nullptr);
    request.OpenCompanies();
    if (!request.SelectCompany(company)) {
        throw std::runtime_error("the company is not offered");
    }
    Timings t;
    const auto openQuery = [&] {
        if (request.OpenReportData(number) != reports::TShippingCheck::Passed) {
            throw std::runtime_error("the invoice has no report");
        }
        platform::TQuery& rows = *request.Q_RelatorioShippingDetails;
        t.rows = 0;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            ++t.rows;
        }
    };
    openQuery();
    platform::TppReport& report = *request.RB_Relatorio;
    report.SetDeviceType(platform::kDeviceScreen);  // pages only: no viewer attached
    report.Print();
    const std::shared_ptr<const platform::TppPageList> pages = report.Pages();
    t.pages = pages->Count();
    const std::vector<FloorPage> floor = FloorOf(*pages);

    // The sides' places in the rounds below.
    constexpr std::size_t kTotal = 0, kQuery = 1, kLayout = 2, kWrite = 3, kFloor = 4;
    const InterleavedTimes times = interleavedRuns(
        kRuns, {timedSide([&] {
                    const plugin::TPdfResult result =
                        plugin::WriteShippingDetailsPdf(company, number, pdf);
                    if (result.outcome != plugin::TPdfOutcome::Written) {
                        throw std::runtime_error(result.message.toStdString());
                    }
                }),
                timedSide(openQuery), timedSide([&] { report.Print(); }),
                timedSide([&] { platform::WritePdf(*pages, pdf, QStringLiteral("Report")); }),
                timedSide([&] { DrawFloor(floor, *pages, floorPdf); })});
    t.total = times.medianOf(kTotal) / 1e6;
    t.query = times.medianOf(kQuery) / 1e6;
    t.layout = times.medianOf(kLayout) / 1e6;
    t.write = times.medianOf(kWrite) / 1e6;
    t.floor = times.medianOf(kFloor) / 1e6;
    t.floorRatio = times.medianRatio({kTotal}, {kQuery, kFloor});
    return t;
}

void Print(const std::string& name, const Timings& t) {
    printFigure(name + "_rows", t.rows, "rows", 0);
    printFigure(name + "_pages", t.pages, "pages", 0);
    printFigure(name + "_s", t.total, "s");
    printFigure(name + "_query_s", t.query, "s");
    printFigure(name + "_layout_s", t.layout, "s");
    printFigure(name + "_write_s", t.write, "s");
    const double parts = t.query + t.layout + t.write;
    printFigure(name + "_query_share", 100 * t.query / parts, "%", 1);
    printFigure(name + "_layout_share", 100 * t.layout / parts, "%", 1);
    printFigure(name + "_write_share", 100 * t.write / parts, "%", 1);
    printFigure(name + "_floor_draw_s", t.floor, "s");
}

void RunShippingCase() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    TemporaryFolder folder;
    const fs::path dir = folder.path() / "db";
    const std::string user = "BENCH_" + randomText(8);
    const std::string password = randomText(24);
    demo::createDemoDatabase(dir, user, password, randomText(29), demo::DemoOptions{});

    engine::ScopedConnection connection(dir, user, password);
    demo::GeneratedInvoice large;
    {
        engine::Transaction transaction(connection.get());
        large = demo::InvoiceGenerator(connection.get(), 2000).addInvoice(kLargeInvoiceLines);
        transaction.commit();
    }
    engine::Cursor number(connection.get(),
                          "select numero_invoice from kavro_ven.invoice where id_invoice = :id");
    number.bind("id", engine::Value(large.invoice));
    number.execute();
    if (!number.fetch()) {
        throw std::runtime_error("the generated invoice is missing");
    }
    const QString largeNumber = QString::fromStdString(number.value(0).asText());
    // The generated invoice's company must be one the benchmark's user may see.
    connection.get().execute(
        "insert into kavro.permissao_empresa (usuario, codigo_empresa) select user, :empresa "
        "from dual where not exists (select 1 from kavro.permissao_empresa "
        "where usuario = user and codigo_empresa = :empresa)",
        {{"empresa", engine::Value(large.company)}});

    // The session's company, whose logo the report prints, as the host sets it.
    connection.get().execute("BEGIN KAVRO.PKG_KAVRO.SET_EMPRESA(1); END;");

    plugin::LoadLibrary();
    try {
        plugin::DBSync(connection.get().handle());
        const Timings longest = TimeInvoice(1, QStringLiteral("1005/2024"), folder.path());
        Print("shipping_demo_longest", longest);
        const Timings big = TimeInvoice(large.company, largeNumber, folder.path());
        Print("shipping_2000_lines", big);
        printFigure("shipping_vs_floor_ratio", big.floorRatio, "x");
    } catch (...) {
        plugin::UnloadLibrary();
        throw;
    }
    plugin::UnloadLibrary();
}

const CaseRegistration registration{
    {"shipping",
     "Shipping Details report written headless to PDF, demo's longest and a 2,000-line invoice, "
     "with query/layout/writing shares (goals: shipping_2000_lines_s < 1, "
     "shipping_vs_floor_ratio <= 1.5)",
     RunShippingCase}};

}  // namespace
}  // namespace kavro::bench
