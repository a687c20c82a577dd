/*
 * Saves worksheets as an XLSX file in two stages. libxlsxwriter builds the workbook in
 * constant-memory mode inside a fresh temporary folder, one SheetWriter per sheet writing its
 * column widths and then its cells in ascending row order, the order that mode requires. Only
 * after the workbook closes without error is the built file copied into the ReplacingFile and
 * committed. Any failure raises EXLSError before Commit, and the temporary folder goes away as
 * `work` is destroyed.
 */
#include "platform/xls/xlsx_file.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <memory>

#include "platform/files/replacing_file.h"
#include "platform/xls/worksheet.h"
#include "platform/xls/xls_error.h"

namespace kavro::platform {

namespace {

constexpr qint64 kCopyBlock = 1024 * 1024;

QString LibraryError(lxw_error error) {
    return QString::fromUtf8(lxw_strerror(error));
}

// Closes a workbook that was not closed on purpose (after a failure; what it writes then goes
// with the temporary folder).
struct WorkbookCloser {
    // Used only on failure paths: the success path releases the pointer before closing.
    void operator()(lxw_workbook* workbook) const { workbook_close(workbook); }
};
using WorkbookPtr = std::unique_ptr<lxw_workbook, WorkbookCloser>;

class SheetWriter {
  public:
    SheetWriter(lxw_workbook* workbook, TXLSWorksheet& sheet) : sheet_(sheet) {
        const QByteArray name = sheet.Name().toUtf8();
        // The library returns null when it refuses the sheet; no error code is given, so the
        // message names only the sheet.
        worksheet_ = workbook_add_worksheet(workbook, name.constData());
        if (worksheet_ == nullptr) {
            throw EXLSError(
                QStringLiteral("The worksheet \"%1\" could not be added").arg(sheet.Name()));
        }
        // Each writer adds its own two formats to the workbook: a date-only one and one with the
        // time.
        date_ = workbook_add_format(workbook);
        format_set_num_format(date_, "dd/mm/yyyy");
        dateTime_ = workbook_add_format(workbook);
        format_set_num_format(dateTime_, "dd/mm/yyyy hh:mm:ss");
    }

    void Write() {
        for (const auto& [col, width] : sheet_.ColumnWidths()) {
            Check(worksheet_set_column(worksheet_, lxw_col_t(col), lxw_col_t(col), width, nullptr));
        }
        // ForEach yields cells in ascending (row, column) order, the row-by-row order
        // constant-memory mode needs.
        sheet_.Cells().ForEach([this](int row, int col, const TCellValue& value) {
            Check(WriteCell(lxw_row_t(row), lxw_col_t(col), value));
        });
    }

  private:
    lxw_error WriteCell(lxw_row_t row, lxw_col_t col, const TCellValue& value) {
        switch (value.kind) {
            case TCellKind::Text: {
                // An empty text writes nothing, leaving the cell empty.
                if (value.text.isEmpty()) {
                    return LXW_NO_ERROR;
                }
                // The cell's text is a view into the store's block: libxlsxwriter needs it
                // NUL-terminated.
                text_.assign(value.text.constData(), value.text.size());
                return worksheet_write_string(worksheet_, row, col, text_.c_str(), nullptr);
            }
            case TCellKind::Float:
            case TCellKind::Integer:
                return worksheet_write_number(worksheet_, row, col, value.number, nullptr);
            case TCellKind::DateTime: {
                // 45000.0 has no fraction and gets the date format; 45000.5 gets date and time
                // (noon).
                const bool hasTime = value.number != std::floor(value.number);
                return worksheet_write_number(worksheet_, row, col, value.number,
                                              hasTime ? dateTime_ : date_);
            }
        }
        // Reached only for a kind byte outside the enum.
        return LXW_ERROR_PARAMETER_VALIDATION;
    }

    void Check(lxw_error error) const {
        if (error != LXW_NO_ERROR) {
            throw EXLSError(QStringLiteral("Cannot write the worksheet \"%1\": %2")
                                .arg(sheet_.Name(), LibraryError(error)));
        }
    }

    TXLSWorksheet& sheet_;
    lxw_worksheet* worksheet_ = nullptr;
    lxw_format* date_ = nullptr;
    lxw_format* dateTime_ = nullptr;
    std::string text_;
};

// Copies the built file into the writer's new file.
void CopyInto(const QString& builtPath, ReplacingFile& target) {
    QFile built(builtPath);
    if (!built.open(QIODevice::ReadOnly)) {
        throw EXLSError(QStringLiteral("Cannot read the workbook built in %1: %2")
                            .arg(builtPath, built.errorString()));
    }
    QByteArray block;
    while (!built.atEnd()) {
        block = built.read(kCopyBlock);
        // read returns an empty block both at the end and on error; only an error state makes it a
        // failure.
        if (block.isEmpty() && built.error() != QFileDevice::NoError) {
            throw EXLSError(QStringLiteral("Cannot read the workbook built in %1: %2")
                                .arg(builtPath, built.errorString()));
        }
        // A short write into the target raises, naming the target's partial file.
        if (target.Device().write(block) != block.size()) {
            throw EXLSError(QStringLiteral("Cannot write %1: %2")
                                .arg(target.PartPath(), target.Device().errorString()));
        }
    }
}

}  // namespace

void WriteXlsxFile(const QString& path, const std::vector<TXLSWorksheet*>& sheets) {
    if (sheets.empty()) {
        throw EXLSError(QStringLiteral("A workbook needs at least one worksheet"));
    }
    // Opened first, so a missing or read-only folder is reported before any work.
    ReplacingFile target(path);

    // The folder holds the built file and, as tmpdir, the library's own temporary files.
    QTemporaryDir work(QDir::tempPath() + QStringLiteral("/kavro-xlsx-XXXXXX"));
    if (!work.isValid()) {
        throw EXLSError(QStringLiteral("Cannot make a temporary folder to build the workbook: %1")
                            .arg(work.errorString()));
    }
    const QString builtPath = work.filePath(QStringLiteral("workbook.xlsx"));
    const QByteArray builtName = QFile::encodeName(builtPath);
    // Not const because the options take a plain char pointer; workName must outlive the workbook.
    QByteArray workName = QFile::encodeName(work.path());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = workName.data();
    WorkbookPtr workbook(workbook_new_opt(builtName.constData(), &options));
    if (!workbook) {
        throw EXLSError(QStringLiteral("Cannot start a workbook in %1").arg(work.path()));
    }
    for (TXLSWorksheet* sheet : sheets) {
        SheetWriter(workbook.get(), *sheet).Write();
    }
    // Released first so the closer cannot close the workbook a second time.
    const lxw_error closed = workbook_close(workbook.release());
    if (closed != LXW_NO_ERROR) {
        throw EXLSError(
            QStringLiteral("Cannot build the workbook for %1: %2").arg(path, LibraryError(closed)));
    }
    // The built file is complete only after workbook_close, so copying comes after it.
    CopyInto(builtPath, target);
    // Commit is the last step, reached only when building and copying succeeded.
    target.Commit();
}

}  // namespace kavro::platform
