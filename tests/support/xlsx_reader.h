// Reads an XLSX file back with an independent reader (Debian's openpyxl, through the system's
// Python), so tests check what a spreadsheet program would see.
#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <map>
#include <stdexcept>
#include <vector>

namespace kavro::test {

// One cell as read: kind "n" (number), "s" (text), "d" (date: an ISO text), "" (empty).
struct ReadCell {
    // "n", "s", "d" or "", set by the script's type checks. A boolean is not counted as a number,
    // so it comes back as kind "s" with str(v) as text.
    QString kind;
    QString text;  // text, or the ISO date-time
    // Stays 0 unless kind is "n".
    double number = 0;
    QString format;  // the cell's number format
};

struct ReadSheet {
    QString name;
    // When the sheet is a single empty A1, the script sends no rows at all.
    std::vector<std::vector<ReadCell>> rows;  // every row up to the last used, padded
    // Only columns whose width was set explicitly (customWidth), keyed by column letter.
    std::map<QString, double> widths;         // set column widths by letter

    // A row or column past the end gives a shared empty cell of kind "" rather than throwing.
    const ReadCell& at(int row, int col) const {
        static const ReadCell empty;
        if (row >= int(rows.size()) || col >= int(rows[std::size_t(row)].size())) {
            return empty;
        }
        return rows[std::size_t(row)][std::size_t(col)];
    }
};

inline std::vector<ReadSheet> readXlsx(const QString& path) {
    // Prints one JSON list of sheets. Each cell is a four-element array of kind, text, number and
    // number format, read back by position below.
    static const char* script = R"PY(
import json, sys, datetime, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
out = []
for ws in book.worksheets:
    rows = []
    for row in ws.iter_rows():
        cells = []
        for c in row:
            v = c.value
            if v is None:
                cells.append(["", "", 0, c.number_format])
            elif isinstance(v, datetime.datetime):
                cells.append(["d", v.isoformat(), 0, c.number_format])
            elif isinstance(v, (int, float)) and not isinstance(v, bool):
                cells.append(["n", "", v, c.number_format])
            else:
                cells.append(["s", str(v), 0, c.number_format])
        rows.append(cells)
    if ws.max_row == 1 and ws.max_column == 1 and ws.cell(1, 1).value is None:
        rows = []
    widths = {k: d.width for k, d in ws.column_dimensions.items() if d.customWidth}
    out.append({"name": ws.title, "rows": rows, "widths": widths})
print(json.dumps(out))
)PY";
    QProcess python;
    // The script runs through -c and gets the file path as sys.argv[1].
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(script), path});
    // Waits up to 120000 ms. A timeout or a non-zero exit throws, with Python's standard error in
    // the message.
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        throw std::runtime_error("openpyxl could not read " + path.toStdString() + ": " +
                                 python.readAllStandardError().toStdString());
    }
    std::vector<ReadSheet> sheets;
    // Output that is not a JSON array gives an empty array, so no sheets are returned.
    const QJsonArray book = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    for (const auto& sheetValue : book) {
        const QJsonObject object = sheetValue.toObject();
        ReadSheet sheet;
        sheet.name = object[QStringLiteral("name")].toString();
        for (const auto& rowValue : object[QStringLiteral("rows")].toArray()) {
            std::vector<ReadCell> row;
            for (const auto& cellValue : rowValue.toArray()) {
                const QJsonArray c = cellValue.toArray();
                row.push_back({c[0].toString(), c[1].toString(), c[2].toDouble(), c[3].toString()});
            }
            sheet.rows.push_back(std::move(row));
        }
        const QJsonObject widths = object[QStringLiteral("widths")].toObject();
        for (auto it = widths.begin(); it != widths.end(); ++it) {
            // The JSON keys are column letters; each width is converted to double.
            sheet.widths[it.key()] = it.value().toDouble();
        }
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

inline QStringList sheetNames(const std::vector<ReadSheet>& sheets) {
    // Names come in the order the workbook lists its sheets.
    QStringList names;
    for (const auto& sheet : sheets) {
        names << sheet.name;
    }
    return names;
}

}  // namespace kavro::test
