#include "plugin/headless_xlsx.h"

#include "forms/report_workbook.h"
#include "platform/db/query.h"
#include "platform/xls/xls_workbook.h"
#include "reports/shipping_details_request.h"

namespace kavro::plugin {

TPdfResult WriteShippingDetailsXlsx(int company, const QString& invoiceNumber,
                                    const QString& xlsxPath) {
    return RunShippingDetailsExport(
        company, invoiceNumber, [&](reports::TShippingDetailsRequest& request) {
            platform::TXLSReadWriteII5 xls;
            forms::PrepareReportWorkbook(xls, xlsxPath);
            forms::WriteDataSetRows(*request.Q_RelatorioShippingDetails, xls.Sheets(0));
            xls.Write();
        });
}

}  // namespace kavro::plugin
