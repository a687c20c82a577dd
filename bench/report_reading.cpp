#include "report_reading.h"

#include "reports/report_statements.h"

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

}  // namespace kavro::bench
