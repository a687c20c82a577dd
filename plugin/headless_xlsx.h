// The Shipping Details report's data written to a spreadsheet file with no window: the report
// query of the invoice through the same spreadsheet component and layout as the print form's
// Excel export (sheet "Relatório", a header row of the fields' display names, one typed row per
// report line), with the checks and outcomes of the headless PDF.
#pragma once

#include <QString>

#include "plugin/headless_pdf.h"

namespace kavro::plugin {

// Writes the report query of invoice `invoiceNumber` of company `company` to `xlsxPath`, which is
// replaced only by a whole workbook. Never throws.
TPdfResult WriteShippingDetailsXlsx(int company, const QString& invoiceNumber,
                                    const QString& xlsxPath);

}  // namespace kavro::plugin
