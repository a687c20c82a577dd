// "Excel.Application" served in-process: the object model a caller drives by automation
// (workbooks, worksheets, columns with widths, cells, SaveAs, Quit, Visible), writing real XLSX
// files through the spreadsheet component, so no office suite is needed. Indexes count from 1,
// as the automation interface does.
#pragma once

#include <QString>
#include <memory>
#include <variant>
#include <vector>

#include "platform/automation/ole_object.h"
#include "platform/core/date_time.h"

namespace kavro::platform {

class TXLSReadWriteII5;
class TXLSWorksheet;

// The workbook template of one worksheet (Excel's xlWBATWorksheet).
inline constexpr int xlWBATWorksheet = -4167;

// A value put into a cell: a number, a date-time, or a text.
struct TOleDate {
    TDateTime value = 0;
};
using TCellInput = std::variant<double, TOleDate, QString>;

class TExcelWorksheet {
  public:
    explicit TExcelWorksheet(TXLSWorksheet& sheet) : sheet_(sheet) {}
    QString Name() const;
    // Columns(col).ColumnWidth, read and written.
    double ColumnWidth(int col) const;
    void SetColumnWidth(int col, double width);
    // Cells(row, col) written.
    void SetCell(int row, int col, const TCellInput& value);

  private:
    TXLSWorksheet& sheet_;
};

class TExcelWorkbook {
  public:
    // A new workbook of one worksheet.
    TExcelWorkbook();
    // A workbook standing for the file `path`, which must exist. Its cells are not read; it can
    // be shown (handed to the desktop) or saved under another name as a new workbook.
    explicit TExcelWorkbook(const QString& path);
    ~TExcelWorkbook();

    int WorksheetCount() const { return int(sheets_.size()); }
    TExcelWorksheet& Worksheets(int index);
    // Adds an empty worksheet after the last.
    TExcelWorksheet& AddWorksheet();
    // Writes the workbook to `path` (replacing a file there) and makes it the workbook's file.
    void SaveAs(const QString& path);
    // The file the workbook was opened from or last saved to; empty for a new one never saved.
    const QString& FullName() const { return path_; }

  private:
    std::unique_ptr<TXLSReadWriteII5> xls_;
    std::vector<std::unique_ptr<TExcelWorksheet>> sheets_;
    QString path_;
};

class TExcelApplication : public TAutomationObject {
  public:
    static inline const QString kProgId = QStringLiteral("Excel.Application");
    QString ProgId() const override { return kProgId; }

    // Workbooks.Count, Workbooks.Add(template), Workbooks.Open(file), WorkBooks[index].
    int WorkbookCount() const;
    TExcelWorkbook& AddWorkbook(int templateKind);
    TExcelWorkbook& OpenWorkbook(const QString& fileName);
    TExcelWorkbook& Workbooks(int index);

    bool Visible() const { return visible_; }
    // Made visible, the application shows its workbooks that have a file by handing each to the
    // desktop's default application (xdg-open); raises EOleError when that cannot open it.
    void SetVisible(bool visible);
    // Closes every workbook without saving; the application takes no further calls.
    void Quit();

  private:
    void CheckRunning() const;
    static QString OpenerProgram();

    std::vector<std::unique_ptr<TExcelWorkbook>> workbooks_;
    bool visible_ = false;
    bool quit_ = false;
};

}  // namespace kavro::platform
