// The cells of one worksheet until the workbook is saved, in memory that does not grow with the
// rows when they are written in order.
//
// Cells written in ascending order (row by row, left to right) are appended to a private
// temporary file through a small buffer; a cell written at or before the last one appended goes
// into a sorted map that overrides the file. Reading merges both in order, so the save always
// hands the cells to the workbook row by row.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryFile>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "platform/xls/cell_value.h"

namespace kavro::platform {

class TCellStore {
  public:
    TCellStore() = default;
    TCellStore(const TCellStore&) = delete;
    TCellStore& operator=(const TCellStore&) = delete;

    // A later write to the same cell replaces the earlier one. Raises EXLSError when the
    // temporary file cannot be written.
    void Put(int row, int col, TCellValue value);
    // Forgets every cell.
    void Clear();

    using TVisitor = std::function<void(int row, int col, const TCellValue& value)>;
    // Every cell once, in ascending (row, column) order.
    void ForEach(const TVisitor& visit);

  private:
    using TKey = std::pair<int, int>;
    void Append(int row, int col, const TCellValue& value);
    void Flush();
    void OpenSpill();

    std::unique_ptr<QTemporaryFile> spill_;
    QByteArray buffer_;
    bool hasStreamed_ = false;
    TKey lastStreamed_{-1, -1};
    std::map<TKey, TCellValue> overrides_;
};

}  // namespace kavro::platform
