// One cell of a worksheet as the writer keeps it until the workbook is saved.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace kavro::platform {

enum class TCellKind : std::uint8_t { Text, Float, Integer, DateTime };

struct TCellValue {
    TCellKind kind = TCellKind::Text;
    // Float and DateTime (days since 30 December 1899) keep their value here; Integer too, as
    // the number a spreadsheet stores.
    double number = 0;
    // Text in UTF-8, already cut to what a cell holds.
    QByteArray text;
};

// The most characters a spreadsheet cell holds.
inline constexpr int kMaxCellText = 32767;

// A text cut to what a cell holds: its first 32,767 UTF-16 code units, one fewer when the last
// would be the first half of a surrogate pair (a character is never split).
QString CutToCellText(const QString& text);

}  // namespace kavro::platform
