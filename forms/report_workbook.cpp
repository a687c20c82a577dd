#include "forms/report_workbook.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/xls/xls_workbook.h"

namespace kavro::forms {

using namespace kavro::platform;

QString ReportSheetName() {
    return QStringLiteral("Relatório");
}

void PrepareReportWorkbook(TXLSReadWriteII5& xls, const QString& path) {
    xls.Sheets(0).Clear();
    xls.SetFilename(path);
    xls.Add();
    xls.Sheets(0).SetName(ReportSheetName());
}

void WriteDataSetRows(TDataSet& data, TXLSWorksheet& sheet) {
    data.First();
    const int fieldCount = data.FieldCount();
    for (int col = 0; col < fieldCount; ++col) {
        sheet.AsString(col, 0, data.Fields(col).DisplayName());
    }
    for (int row = 1; !data.Eof(); ++row) {
        for (int col = 0; col < fieldCount; ++col) {
            const TField& field = data.Fields(col);
            switch (field.DataType()) {
                case TFieldType::Float:
                    sheet.AsFloat(col, row, field.AsFloat());
                    break;
                case TFieldType::Integer:
                    sheet.AsInteger(col, row, field.AsInteger());
                    break;
                case TFieldType::DateTime:
                    if (!field.IsNull()) {
                        sheet.AsDateTime(col, row, field.AsDateTime());
                    }
                    break;
                default:
                    sheet.AsString(col, row, field.DisplayText());
                    break;
            }
        }
        data.Next();
    }
}

}  // namespace kavro::forms
