// Case "lookup": the lookup dialog over a query of about 1,000 product lines and over one of every
// product line of a scaled demo database (at least 100,000). Each run opens the dialog's query and
// shows its first screen, then searches for a text most rows hold and shows the first screen of
// the result. Rows are read as the grid shows them, so the time must not grow with the result.
// The other lookup dialogs are timed over the same two queries (lookup_variants.h).
#include <QApplication>
#include <QKeyEvent>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_case.h"
#include "bench_folder.h"
#include "demo/demo_database.h"
#include "demo/invoice_generator.h"
#include "kavro/engine.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "lookup_variants.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialog_script.h"
#include "platform/ui/edit.h"
#include "plugin/library.h"
#include "timing.h"

namespace kavro::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLargeLines = 100000;
constexpr int kSmallLines = 1000;
constexpr int kRuns = 15;

// Product lines with their product's code and description.
const QString kLinesSql = QStringLiteral(
    "SELECT cp.id_container, cp.sequencia, p.codigo_produto, p.descricao, cp.quantidade "
    "FROM kavro_ven.container_produto cp, kavro_ven.produto p "
    "WHERE p.sequencial_produto = cp.sequencial_produto");

double scalar(engine::Connection& connection, const std::string& sql) {
    engine::Cursor cursor(connection, sql);
    cursor.execute();
    if (!cursor.fetch()) {
        return 0;
    }
    const engine::Value value = cursor.value(0);
    return value.isNull() ? 0 : value.isInteger() ? double(value.asInteger()) : value.asFloat();
}

// Lets the grid lay out and read the screen it shows.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
    }
}

struct LookupTimes {
    double openMicros = 0;
    double searchMicros = 0;
    long searchRowsShown = 0;
};

// One call of the dialog: opened over `sql`, first screen, search, first screen, cancel.
LookupTimes runLookup(const QString& sql) {
    lookup::TF_PesquisaGlobal5& dialog = *lookup::F_PesquisaGlobal5;
    LookupTimes times;
    QString failure;
    platform::TDialogScript script([&](const QString& text) { failure = text; });
    const auto start = Clock::now();
    script.ExpectModal([&](QWidget&) {
        settle();
        const auto shown = Clock::now();
        dialog.Word_Search->SetText(QStringLiteral("A"));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(dialog.Word_Search, &enter);
        settle();
        const auto searched = Clock::now();
        times.openMicros = std::chrono::duration<double, std::micro>(shown - start).count();
        times.searchMicros = std::chrono::duration<double, std::micro>(searched - shown).count();
        times.searchRowsShown = dialog.Query->FetchedCount();
        dialog.Close();
    });
    dialog.Open(sql, 1, 4, 3, lookup::pgWordSearch, QString());
    if (!failure.isEmpty()) {
        throw std::runtime_error("lookup run: " + failure.toStdString());
    }
    if (times.searchRowsShown < 2) {
        throw std::runtime_error("the search found too few rows to show a screen");
    }
    return times;
}

// One side of the scale ratio: the dialog over `sql`, timed from opening to the search's first
// screen; each run's open and search times are kept apart as well.
struct LookupSide {
    QString sql;
    std::vector<double> open;
    std::vector<double> search;

    Side side() {
        return [this] {
            const LookupTimes times = runLookup(sql);
            open.push_back(times.openMicros);
            search.push_back(times.searchMicros);
            return times.openMicros + times.searchMicros;
        };
    }
    void print(const std::string& size) const {
        printFigure("lookup_open_first_screen_" + size, median(open) / 1000, "ms");
        printFigure("lookup_search_first_screen_" + size, median(search) / 1000, "ms");
    }
};

// The dialog over the small and the large query in turn; prints each side's medians and the
// ratio of the large to the small total.
void timeLookups(const QString& smallSql, const QString& largeSql) {
    LookupSide small{smallSql, {}, {}};
    LookupSide large{largeSql, {}, {}};
    const InterleavedTimes times = interleavedRuns(kRuns, {small.side(), large.side()}, 0);
    small.print("small");
    large.print("large");
    printFigure("lookup_scale_ratio", times.medianRatio({1}, {0}), "x");
}

void runLookupCase() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    TemporaryFolder folder;
    const auto dir = folder.path() / "db";
    const std::string user = "BENCH_" + randomText(8);
    const std::string password = randomText(24);
    demo::DemoOptions options;
    options.scale = 200;
    demo::createDemoDatabase(dir, user, password, randomText(29), options);
    engine::ScopedConnection connection(dir, user, password);
    const std::string countSql = "SELECT count(*) FROM kavro_ven.container_produto";
    for (std::uint64_t seed = 5000; scalar(connection.get(), countSql) < kLargeLines; ++seed) {
        engine::Transaction transaction(connection.get());
        demo::InvoiceGenerator(connection.get(), seed).addInvoices(500);
        transaction.commit();
    }
    // The containers whose lines make up the first thousand or so.
    double lastContainer = 0;
    {
        engine::Cursor cursor(connection.get(),
                              "SELECT id_container FROM kavro_ven.container_produto "
                              "ORDER BY id_container, sequencia");
        cursor.execute();
        for (int row = 0; row < kSmallLines && cursor.fetch(); ++row) {
            const engine::Value value = cursor.value(0);
            lastContainer = value.isInteger() ? double(value.asInteger()) : value.asFloat();
        }
    }
    const QString smallSql =
        kLinesSql + QStringLiteral(" AND cp.id_container <= %1").arg(qint64(lastContainer));
    printFigure("lookup_rows_small",
                scalar(connection.get(), "SELECT count(*) FROM (" + smallSql.toStdString() + ")"),
                "rows", 0);
    printFigure("lookup_rows_large", scalar(connection.get(), countSql), "rows", 0);

    int argc = 1;
    char name[] = "kavro-bench";
    char* argv[] = {name, nullptr};
    QApplication qt(argc, argv);
    plugin::LoadLibrary();
    try {
        plugin::DBSync(connection.get().handle());
        // An untimed run of each warms the dialog and the database's pages.
        runLookup(smallSql);
        runLookup(kLinesSql);
        timeLookups(smallSql, kLinesSql);
        const double largeRows =
            scalar(connection.get(), "SELECT count(*) FROM (" + kLinesSql.toStdString() + ")");
        timeLookupVariants(smallSql, kLinesSql, qsizetype(largeRows));
    } catch (...) {
        plugin::UnloadLibrary();
        throw;
    }
    plugin::UnloadLibrary();
}

const CaseRegistration registration{
    {"lookup",
     "lookup dialogs: open with first screen (and a search) over 1,000 and 100,000+ product "
     "lines, and ticking every row of the larger (goals: every *_scale_ratio <= 2, "
     "lookup_report_tick_all_large < 1000 ms)",
     runLookupCase}};

}  // namespace
}  // namespace kavro::bench
