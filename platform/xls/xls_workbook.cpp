/*
 * Owns the worksheets in a vector of unique pointers, so references returned by Sheets and Add
 * stay valid as sheets are added. Write passes plain pointers to all sheets, in order, to the XLSX
 * writer.
 */
#include "platform/xls/xls_workbook.h"

#include "platform/xls/xls_error.h"
#include "platform/xls/xlsx_file.h"

namespace kavro::platform {

TXLSReadWriteII5::TXLSReadWriteII5(QObject* owner) : QObject(owner) {
    // Every workbook starts with one sheet; with none, Add names it Sheet1.
    Add();
}

TXLSReadWriteII5::~TXLSReadWriteII5() = default;

TXLSWorksheet& TXLSReadWriteII5::Sheets(int index) {
    if (index < 0 || index >= Count()) {
        throw EXLSError(
            QStringLiteral("The workbook has no worksheet %1 (it has %2)").arg(index).arg(Count()));
    }
    return *sheets_[std::size_t(index)];
}

TXLSWorksheet* TXLSReadWriteII5::FindSheet(const QString& name) {
    // Spreadsheets compare sheet names without regard to case.
    for (const auto& sheet : sheets_) {
        if (sheet->Name().compare(name, Qt::CaseInsensitive) == 0) {
            return sheet.get();
        }
    }
    return nullptr;
}

TXLSWorksheet& TXLSReadWriteII5::Add() {
    // The search starts at Count() + 1 and counts up past taken names: with Sheet1 and Sheet3, n
    // starts at 3, finds Sheet3 taken and gives Sheet4.
    int number = Count() + 1;
    while (FindSheet(QStringLiteral("Sheet%1").arg(number)) != nullptr) {
        ++number;
    }
    sheets_.push_back(
        std::make_unique<TXLSWorksheet>(*this, QStringLiteral("Sheet%1").arg(number)));
    return *sheets_.back();
}

void TXLSReadWriteII5::Write() {
    // Checked before any sheet is touched, so an empty name costs no work.
    if (filename_.isEmpty()) {
        throw EXLSError(QStringLiteral("No file name was given to save the workbook to"));
    }
    std::vector<TXLSWorksheet*> sheets;
    for (const auto& sheet : sheets_) {
        sheets.push_back(sheet.get());
    }
    WriteXlsxFile(filename_, sheets);
}

}  // namespace kavro::platform
