// The spreadsheet component: a workbook of named worksheets with typed cells, written to an Excel
// 2007 file (XLSX) when saved. It starts with one empty sheet, "Sheet1".
//
// Saving builds the whole file in a private temporary folder first, then writes it beside the
// target and renames it over the target (ReplacingFile), so a failed save never leaves half a
// workbook and an existing file stays as it was. The cells of each sheet are handed to the file
// row by row in constant memory, whatever order they were written in.
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "platform/xls/worksheet.h"

namespace kavro::platform {

class TXLSReadWriteII5 : public QObject {
    Q_OBJECT

  public:
    explicit TXLSReadWriteII5(QObject* owner = nullptr);
    ~TXLSReadWriteII5() override;

    int Count() const { return int(sheets_.size()); }
    // Raises EXLSError for an index that names no sheet.
    TXLSWorksheet& Sheets(int index);
    TXLSWorksheet* FindSheet(const QString& name);
    // Appends an empty sheet named "Sheet<n>" with the first n that no sheet has.
    TXLSWorksheet& Add();

    const QString& Filename() const { return filename_; }
    void SetFilename(const QString& filename) { filename_ = filename; }

    // Saves the workbook to Filename, replacing a file there. Raises EXLSError (or
    // EFileWriteError from the file writer) with the reason; the target is then as it was.
    void Write();

  private:
    QString filename_;
    std::vector<std::unique_ptr<TXLSWorksheet>> sheets_;
};

}  // namespace kavro::platform
