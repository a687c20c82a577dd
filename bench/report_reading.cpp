#include "report_reading.h"

#include <stdexcept>

#include "bench_case.h"
#include "reports/report_statements.h"
#include "timing.h"

namespace kavro::bench {

long runEngineReport(engine::Connection& connection, std::int64_t invoice, int company) {
    engine::Cursor cursor(connection, reports::kShippingDetailsSql);
    cursor.bind("id_invoice", engine::Value(static_cast<double>(invoice)));
    cursor.bind("codigo_empresa", engine::Value(static_cast<double>(company)));
    cursor.execute();
    long rows = 0;
    const std::size_t columns = cursor.columns().size();
    while (cursor.fetch()) {
        for (std::size_t i = 0; i < columns; ++i) {
            const engine::Value value = cursor.value(i);
            (void)value;
        }
        ++rows;
    }
    return rows;
}

void compareWithNative(const std::string& prefix, engine::Connection& connection,
                       std::int64_t invoice, int company, long expectedRows, int runs,
                       const std::function<long()>& native) {
    const long engineRows = runEngineReport(connection, invoice, company);
    const long nativeRows = native();
    if (engineRows != expectedRows || nativeRows != engineRows) {
        throw std::runtime_error("the report gave " + std::to_string(engineRows) +
                                 " rows through the engine and " + std::to_string(nativeRows) +
                                 " natively; expected " + std::to_string(expectedRows));
    }
    printFigure(prefix + "report_rows", static_cast<double>(engineRows), "rows", 0);
    const InterleavedTimes report =
        interleavedRuns(runs, {timedSide([&] { runEngineReport(connection, invoice, company); }),
                               timedSide([&] { native(); })});
    printFigure(prefix + "report_dialect", report.medianOf(0) / 1000, "ms");
    printFigure(prefix + "report_native", report.medianOf(1) / 1000, "ms");
    printFigure(prefix + "dialect_vs_native_ratio", report.medianRatio({0}, {1}), "x");
}

}  // namespace kavro::bench
