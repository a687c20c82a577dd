#include "lookup_variants.h"

#include <QApplication>
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_case.h"
#include "lookup/C_PesquisaGlobal.h"
#include "lookup/C_PesquisaGlobal2.h"
#include "lookup/C_PesquisaGlobal5Report.h"
#include "platform/db/query.h"
#include "platform/ui/buttons.h"
#include "platform/ui/db_table_view.h"
#include "platform/ui/dialog_script.h"
#include "platform/ui/form.h"
#include "timing.h"

namespace kavro::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 9;
constexpr int kTickRuns = 5;

// Opens a dialog over a query; the dialog is closed by the scripted action.
using Opener = std::function<void(const QString& sql)>;
// Acts on the shown dialog after its first screen.
using Then = std::function<void(QWidget& dialog)>;

void settle() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
    }
}

// Microseconds from the call to the dialog's first screen shown.
double firstScreen(const Opener& open, const QString& sql, const Then& then = {}) {
    QString failure;
    platform::TDialogScript script([&](const QString& text) { failure = text; });
    double micros = 0;
    const auto start = Clock::now();
    script.ExpectModal([&](QWidget& dialog) {
        settle();
        micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        if (then) {
            then(dialog);
        }
        dialog.close();
    });
    open(sql);
    if (!failure.isEmpty()) {
        throw std::runtime_error("lookup dialog run: " + failure.toStdString());
    }
    return micros;
}

struct Dialog {
    std::string name;
    Opener open;
    // The dialog's query; rows read so far must fill a screen.
    std::function<const platform::TQuery&()> query;
};

void timeFirstScreens(const Dialog& dialog, const QString& smallSql, const QString& largeSql) {
    const auto side = [&](const QString& sql) -> Side {
        return [&dialog, sql] {
            long rows = 0;
            const double micros = firstScreen(
                dialog.open, sql, [&](QWidget&) { rows = dialog.query().FetchedCount(); });
            if (rows < 2) {
                throw std::runtime_error(dialog.name + ": the first screen shows too few rows");
            }
            return micros;
        };
    };
    const InterleavedTimes times = interleavedRuns(kRuns, {side(smallSql), side(largeSql)}, 1);
    printFigure(dialog.name + "_open_first_screen_small", times.medianOf(0) / 1000, "ms");
    printFigure(dialog.name + "_open_first_screen_large", times.medianOf(1) / 1000, "ms");
    printFigure(dialog.name + "_scale_ratio", times.medianRatio({1}, {0}), "x");
}

// The multi-selection dialog over `sql` with a SEL column in front; its list, if confirmed.
std::optional<QStringList> openReport(const QString& sql) {
    lookup::TF_PesquisaGlobal5Report& d = *lookup::F_PesquisaGlobal5Report;
    d.parametrosPesquisa.Sql = sql;
    d.parametrosPesquisa.utilizaMultiplasSelecao = true;
    d.parametrosPesquisa.DefaultField = 3;
    return d.Open();
}

QString withSelection(const QString& sql) {
    return QStringLiteral("SELECT 0 sel, q.* FROM (") + sql + QStringLiteral(") q");
}

}  // namespace

void timeLookupVariants(const QString& smallSql, const QString& largeSql, qsizetype rowCount) {
    const Dialog dialogs[] = {
        {"lookup_global2",
         [](const QString& sql) {
             lookup::F_PesquisaGlobal2->Open(sql, 1, 4, 1, lookup::pgWordSearch);
         },
         [] { return std::cref(*lookup::F_PesquisaGlobal2->Query); }},
        {"lookup_global",
         [](const QString& sql) {
             lookup::F_PesquisaGlobal->Query->SQL().Assign({sql});
             lookup::F_PesquisaGlobal->WordSearch = false;
             lookup::F_PesquisaGlobal->Open();
         },
         [] { return std::cref(*lookup::F_PesquisaGlobal->Query); }},
        {"lookup_report", [](const QString& sql) { openReport(withSelection(sql)); },
         [] { return std::cref(*lookup::F_PesquisaGlobal5Report->Query); }},
    };
    for (const Dialog& dialog : dialogs) {
        timeFirstScreens(dialog, smallSql, largeSql);
    }

    // Ticking every row of the large query with the "Selecionar Todos" button, then confirming:
    // the list holds every row.
    std::vector<double> ticks;
    std::vector<double> confirms;
    for (int run = 0; run < kTickRuns; ++run) {
        std::optional<QStringList> list;
        Clock::time_point confirmed;
        firstScreen(
            [&](const QString& sql) {
                list = openReport(withSelection(sql));
                confirms.push_back(
                    std::chrono::duration<double, std::micro>(Clock::now() - confirmed).count());
            },
            largeSql,
            [&](QWidget&) {
                lookup::TF_PesquisaGlobal5Report& d = *lookup::F_PesquisaGlobal5Report;
                ticks.push_back(microsecondsOf([&] { d.b_SelecionarTodos->Click(); }));
                confirmed = Clock::now();
                d.B_OK->Click();
            });
        if (!list || list->size() < 2 || list->size() != rowCount) {
            throw std::runtime_error("the confirmed list does not hold every ticked row");
        }
    }
    printFigure("lookup_report_tick_all_large", median(ticks) / 1000, "ms");
    printFigure("lookup_report_confirm_all_large", median(confirms) / 1000, "ms");
}

}  // namespace kavro::bench
