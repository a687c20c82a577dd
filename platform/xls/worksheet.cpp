/*
 * Checks every name, cell address, value and column width before keeping it, raising EXLSError
 * otherwise, and hands valid cells to the sheet's cell store.
 */
#include "platform/xls/worksheet.h"

#include <cmath>

#include "platform/xls/xls_error.h"
#include "platform/xls/xls_workbook.h"

namespace kavro::platform {

namespace {

// The characters a sheet name may not hold.
const QString kForbiddenInName = QStringLiteral("[]:*?/\\");
constexpr int kMaxSheetName = 31;
// Excel's widest column.
constexpr double kMaxColumnWidth = 255;

}  // namespace

void TXLSWorksheet::SetName(const QString& name) {
    // `refuse` always throws, so no later check runs once one fails.
    const auto refuse = [&](const QString& why) {
        throw EXLSError(QStringLiteral("The worksheet name \"%1\" %2").arg(name, why));
    };
    if (name.isEmpty()) {
        throw EXLSError(QStringLiteral("A worksheet needs a name"));
    }
    if (name.size() > kMaxSheetName) {
        refuse(QStringLiteral("is longer than %1 characters").arg(kMaxSheetName));
    }
    for (const QChar c : name) {
        if (kForbiddenInName.contains(c)) {
            refuse(QStringLiteral("holds the character %1, which a worksheet name may not").arg(c));
        }
    }
    if (name.startsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char('\''))) {
        refuse(QStringLiteral("begins or ends with an apostrophe"));
    }
    // FindSheet ignores case; allowing `this` lets a sheet be renamed to its own name in other
    // letter case.
    const TXLSWorksheet* other = workbook_.FindSheet(name);
    if (other != nullptr && other != this) {
        refuse(QStringLiteral("is already the name of another worksheet"));
    }
    name_ = name;
}

void TXLSWorksheet::Clear() {
    cells_.Clear();
    widths_.clear();
}

void TXLSWorksheet::CheckColumn(int col) {
    if (col < 0 || col >= kMaxSheetColumns) {
        throw EXLSError(QStringLiteral("Column %1 is outside a worksheet (0 to %2)")
                            .arg(col)
                            .arg(kMaxSheetColumns - 1));
    }
}

// Callers address (column, row); the store takes (row, column), so the order is swapped here.
void TXLSWorksheet::Put(int col, int row, TCellValue value) {
    CheckColumn(col);
    if (row < 0 || row >= kMaxSheetRows) {
        throw EXLSError(QStringLiteral("Row %1 is outside a worksheet (0 to %2)")
                            .arg(row)
                            .arg(kMaxSheetRows - 1));
    }
    cells_.Put(row, col, std::move(value));
}

void TXLSWorksheet::AsString(int col, int row, const QString& value) {
    // Cut in UTF-16 units first, then encoded as UTF-8 for the store.
    Put(col, row, {TCellKind::Text, 0, CutToCellText(value).toUtf8()});
}

void TXLSWorksheet::AsFloat(int col, int row, double value) {
    // NaN and infinities are refused.
    if (!std::isfinite(value)) {
        throw EXLSError(QStringLiteral("Cell (%1, %2): %3 is no number a spreadsheet holds")
                            .arg(col)
                            .arg(row)
                            .arg(value));
    }
    Put(col, row, {TCellKind::Float, value, {}});
}

void TXLSWorksheet::AsInteger(int col, int row, std::int64_t value) {
    // A spreadsheet keeps every number as a double: integers beyond 2^53 lose their last digits,
    // as they do in Excel.
    Put(col, row, {TCellKind::Integer, double(value), {}});
}

void TXLSWorksheet::AsDateTime(int col, int row, TDateTime value) {
    // A spreadsheet's dates count days from the same day as the platform's (for dates after
    // 1 March 1900), so the value is stored as it is, with a date format.
    if (!std::isfinite(value) || value < 0) {
        throw EXLSError(
            QStringLiteral("Cell (%1, %2): %3 is no date a spreadsheet shows (before 1900)")
                .arg(col)
                .arg(row)
                .arg(value));
    }
    Put(col, row, {TCellKind::DateTime, value, {}});
}

double TXLSWorksheet::ColumnWidth(int col) const {
    // Unchecked columns are fine here: any column without an entry reads as kDefaultColumnWidth.
    const auto found = widths_.find(col);
    return found == widths_.end() ? kDefaultColumnWidth : found->second;
}

void TXLSWorksheet::SetColumnWidth(int col, double width) {
    CheckColumn(col);
    // Zero is accepted; negative, NaN and infinite widths are refused.
    if (!std::isfinite(width) || width < 0) {
        throw EXLSError(QStringLiteral("%1 is no column width").arg(width));
    }
    // Excel holds columns up to 255 characters wide.
    widths_[col] = std::min(width, kMaxColumnWidth);
}

}  // namespace kavro::platform
