#include "platform/automation/excel_application.h"

#include <QFileInfo>

#include "platform/automation/program_runner.h"
#include "platform/xls/worksheet.h"
#include "platform/xls/xls_workbook.h"

namespace kavro::platform {

namespace {

// The desktop's opener of files with their default application.
const QString kDesktopOpener = QStringLiteral("xdg-open");

}  // namespace

QString TExcelWorksheet::Name() const {
    return sheet_.Name();
}

double TExcelWorksheet::ColumnWidth(int col) const {
    return sheet_.ColumnWidth(col - 1);
}

void TExcelWorksheet::SetColumnWidth(int col, double width) {
    sheet_.SetColumnWidth(col - 1, width);
}

void TExcelWorksheet::SetCell(int row, int col, const TCellInput& value) {
    if (const double* number = std::get_if<double>(&value)) {
        sheet_.AsFloat(col - 1, row - 1, *number);
    } else if (const TOleDate* date = std::get_if<TOleDate>(&value)) {
        sheet_.AsDateTime(col - 1, row - 1, date->value);
    } else {
        sheet_.AsString(col - 1, row - 1, std::get<QString>(value));
    }
}

TExcelWorkbook::TExcelWorkbook() : xls_(std::make_unique<TXLSReadWriteII5>()) {
    sheets_.push_back(std::make_unique<TExcelWorksheet>(xls_->Sheets(0)));
}

TExcelWorkbook::TExcelWorkbook(const QString& path) : TExcelWorkbook() {
    const QFileInfo file(path);
    if (!file.isFile()) {
        throw EOleError(QStringLiteral("Excel cannot open %1: there is no such file").arg(path));
    }
    path_ = file.absoluteFilePath();
}

TExcelWorkbook::~TExcelWorkbook() = default;

TExcelWorksheet& TExcelWorkbook::Worksheets(int index) {
    if (index < 1 || index > WorksheetCount()) {
        throw EOleError(QStringLiteral("The workbook has no worksheet %1").arg(index));
    }
    return *sheets_[std::size_t(index - 1)];
}

TExcelWorksheet& TExcelWorkbook::AddWorksheet() {
    sheets_.push_back(std::make_unique<TExcelWorksheet>(xls_->Add()));
    return *sheets_.back();
}

void TExcelWorkbook::SaveAs(const QString& path) {
    xls_->SetFilename(path);
    xls_->Write();
    path_ = QFileInfo(path).absoluteFilePath();
}

void TExcelApplication::CheckRunning() const {
    if (quit_) {
        throw EOleError(QStringLiteral("Excel.Application has quit"));
    }
}

int TExcelApplication::WorkbookCount() const {
    CheckRunning();
    return int(workbooks_.size());
}

TExcelWorkbook& TExcelApplication::AddWorkbook(int templateKind) {
    CheckRunning();
    if (templateKind != xlWBATWorksheet) {
        throw EOleError(
            QStringLiteral("Excel.Application makes workbooks of one worksheet only (template %1)")
                .arg(xlWBATWorksheet));
    }
    workbooks_.push_back(std::make_unique<TExcelWorkbook>());
    return *workbooks_.back();
}

TExcelWorkbook& TExcelApplication::OpenWorkbook(const QString& fileName) {
    CheckRunning();
    auto workbook = std::make_unique<TExcelWorkbook>(fileName);
    workbooks_.push_back(std::move(workbook));
    if (visible_) {
        RunOpener(OpenerProgram(), {workbooks_.back()->FullName()});
    }
    return *workbooks_.back();
}

TExcelWorkbook& TExcelApplication::Workbooks(int index) {
    CheckRunning();
    if (index < 1 || index > WorkbookCount()) {
        throw EOleError(QStringLiteral("Excel.Application has no workbook %1").arg(index));
    }
    return *workbooks_[std::size_t(index - 1)];
}

void TExcelApplication::SetVisible(bool visible) {
    CheckRunning();
    if (visible && !visible_) {
        for (const auto& workbook : workbooks_) {
            if (!workbook->FullName().isEmpty()) {
                RunOpener(OpenerProgram(), {workbook->FullName()});
            }
        }
    }
    visible_ = visible;
}

void TExcelApplication::Quit() {
    workbooks_.clear();
    visible_ = false;
    quit_ = true;
}

QString TExcelApplication::OpenerProgram() {
    const QString opener = FindProgram(kDesktopOpener);
    if (opener.isEmpty()) {
        throw EOleError(
            QStringLiteral("Nothing can show the workbook: the desktop opener %1 is not installed")
                .arg(kDesktopOpener));
    }
    return opener;
}

}  // namespace kavro::platform
