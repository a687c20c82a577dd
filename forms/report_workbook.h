// A report's data as a workbook: the spreadsheet component prepared for an export and a data
// set's rows written into its first sheet, the way the print form's Excel export lays them out.
// The headless export and the benchmark use the same two steps.
#pragma once

#include <QString>

namespace kavro::platform {
class TDataSet;
class TXLSReadWriteII5;
class TXLSWorksheet;
}  // namespace kavro::platform

namespace kavro::forms {

// The name of the sheet that holds the report's data.
QString ReportSheetName();

// Clears the first sheet, sets the file name, appends one sheet and names the first one
// "Relatório": a component reused for several exports keeps the sheets appended before, empty.
void PrepareReportWorkbook(platform::TXLSReadWriteII5& xls, const QString& path);

// From the data set's first row to its end: a header row of the fields' display names, then one
// row per record, each cell typed by its field (numbers, integers, dates, otherwise the text a
// grid shows). A Null number or integer is written as 0; a Null date leaves its cell empty, since
// 0 would show as a day of 1899. The data set is left at its end.
void WriteDataSetRows(platform::TDataSet& data, platform::TXLSWorksheet& sheet);

}  // namespace kavro::forms
