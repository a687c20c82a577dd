// One worksheet of the spreadsheet component: a name, typed cells and column widths, kept until
// the workbook is saved. Cells are addressed (column, row), both from 0.
#pragma once

#include <QString>
#include <cstdint>
#include <map>

#include "platform/core/date_time.h"
#include "platform/xls/cell_store.h"

namespace kavro::platform {

class TXLSReadWriteII5;

// A spreadsheet's bounds: 16,384 columns and 1,048,576 rows.
inline constexpr int kMaxSheetColumns = 16384;
inline constexpr int kMaxSheetRows = 1048576;
// Excel's width of a column nobody set, in characters.
inline constexpr double kDefaultColumnWidth = 8.43;

class TXLSWorksheet {
  public:
    TXLSWorksheet(TXLSReadWriteII5& workbook, QString name)
        : workbook_(workbook), name_(std::move(name)) {}
    TXLSWorksheet(const TXLSWorksheet&) = delete;
    TXLSWorksheet& operator=(const TXLSWorksheet&) = delete;

    const QString& Name() const { return name_; }
    // Raises EXLSError for a name a spreadsheet refuses (empty, over 31 characters, one of
    // [ ] : * ? / \, an apostrophe first or last) or one another sheet of the workbook has.
    void SetName(const QString& name);

    // Removes every cell and column width.
    void Clear();

    // Writing a cell replaces what it held. A text longer than a cell holds is cut (see
    // CutToCellText); an empty text leaves the cell empty. Date-times show as dates (with the
    // time when they have one). Raises EXLSError for a cell outside the sheet's bounds.
    void AsString(int col, int row, const QString& value);
    void AsFloat(int col, int row, double value);
    void AsInteger(int col, int row, std::int64_t value);
    void AsDateTime(int col, int row, TDateTime value);

    // Widths in characters; kDefaultColumnWidth for a column nobody set.
    double ColumnWidth(int col) const;
    void SetColumnWidth(int col, double width);
    const std::map<int, double>& ColumnWidths() const { return widths_; }

    TCellStore& Cells() { return cells_; }

  private:
    void Put(int col, int row, TCellValue value);
    static void CheckColumn(int col);

    TXLSReadWriteII5& workbook_;
    QString name_;
    TCellStore cells_;
    std::map<int, double> widths_;
};

}  // namespace kavro::platform
