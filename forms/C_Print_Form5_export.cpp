// The export operations of the print base form: the export dialog, a query to an Excel workbook
// through the spreadsheet component or through Excel automation, a report to a PDF file, and
// opening the workbook for viewing in Excel or the office suite.
#include <QCursor>
#include <QFileInfo>
#include <QtGlobal>
#include <exception>
#include <memory>

#include "forms/C_Print_Form5.h"
#include "forms/U_RelatorioExportar.h"
#include "forms/report_workbook.h"
#include "platform/automation/excel_application.h"
#include "platform/automation/office_suite.h"
#include "platform/core/date_time_text.h"
#include "platform/core/number_text.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/report/definition/report.h"
#include "platform/ui/application.h"
#include "platform/ui/exceptions.h"
#include "platform/xls/xls_workbook.h"

namespace kavro::forms {

using namespace kavro::platform;

namespace {

const QString kCaptionDone = QStringLiteral(".:: Processo Concluído ::.");
const QString kCaptionWarning = QStringLiteral(".:: Advertência ::.");
const QString kAskToView =
    QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?");
const QString kExcelExportFailed = QStringLiteral(
    "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou "
    "OpenOffice.");
const QString kAskToOverwrite =
    QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
const QString kExported = QStringLiteral("Relatório exportado com sucesso");
const QString kCannotView = QStringLiteral(
    "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se algum destes "
    "softwares estão instalado!");

const QString kExcelProgId = QStringLiteral("Excel.Application");
const QString kOfficeProgId = QStringLiteral("com.sun.star.ServiceManager");
const QString kDesktopProgId = QStringLiteral("com.sun.star.frame.Desktop");

void Inform(const QString& text) {
    Application().MessageBox(text, Application().Title(), TMsgButtons::mbOK,
                             TMsgDlgType::mtInformation);
}

// The overwrite question when a file (or a link) is at the path; false when the user says No.
bool MayWrite(const QString& path) {
    // exists() follows links, so a link whose target is gone reads as absent; isSymLink() makes
    // that case ask too.
    const QFileInfo file(path);
    if (!file.exists() && !file.isSymLink()) {
        return true;
    }
    // Any answer but Yes returns false.
    return Application().MessageBox(kAskToOverwrite, Application().Title(), TMsgButtons::mbYesNo,
                                    TMsgDlgType::mtWarning) == TModalResult::mrYes;
}

// The running object of the identifier, or a new one when none runs.
TOleVariant ActiveOrNew(const QString& progId) {
    // Joins a running instance first; only EOleError leads to creating one, and any other error
    // propagates.
    try {
        return GetActiveOleObject(progId);
    } catch (const EOleError&) {
        return CreateOleObject(progId);
    }
}

// A cell of the automation export: the field's text as a number when it reads as one, else as a
// date when it reads as one, else the text.
TCellInput AutomationCell(const QString& text) {
    // Order matters: a digits-only text such as the code "007" reads as the number 7 and loses its
    // leading zeros before a date is tried.
    double number = 0;
    if (TryStrToFloat(text, number)) {
        return number;
    }
    TDateTime date = 0;
    if (TryStrToDateTime(text, date)) {
        return TOleDate{date};
    }
    return text;
}

}  // namespace

void TF_Print_Form5::exportar_relatorio(TDataSet* Q_Registro, TppReport* ppRelatorio,
                                        int NumeroTotalColunas) {
    // Owned by the application's owner. The unique_ptr deletes it when this returns, also by
    // exception, so each call builds a fresh dialog.
    F_RelatorioExportar = TForm::Create<TF_RelatorioExportar>(Application().Owner());
    const std::unique_ptr<TF_RelatorioExportar> dialog(F_RelatorioExportar.data());
    dialog->Q_Registro = Q_Registro;
    dialog->ppRelatorio = ppRelatorio;
    dialog->NumeroTotalColunas = NumeroTotalColunas;
    dialog->ShowModal();
}

void TF_Print_Form5::exportar_excel2(TDataSet* Q_Registro, const QString& caminho) {
    try {
        Q_ASSERT(Q_Registro != nullptr);
        // There is no overwrite question here, unlike exportar_pdf and exportar_excel. The
        // workbook is prepared for caminho, filled on sheet 0 and only written to disk by Write.
        PrepareReportWorkbook(*XLS, caminho);
        WriteDataSetRows(*Q_Registro, XLS->Sheets(0));
        XLS->Write();
        if (Application().MessageBox(kAskToView, kCaptionDone, TMsgButtons::mbYesNo,
                                     TMsgDlgType::mtQuestion) == TModalResult::mrYes) {
            // The absolute path lets the external program find a file given by a relative caminho.
            // abrir_planilha catches its own std::exception failures, so they never show the
            // export failure box.
            abrir_planilha(QFileInfo(XLS->Filename()).absoluteFilePath());
        }
    } catch (const std::exception& e) {
        // The user sees the one message of this export; the reason goes to the log.
        qWarning("Excel export to %s failed: %s", qUtf8Printable(caminho), e.what());
        Inform(kExcelExportFailed);
    }
}

void TF_Print_Form5::exportar_pdf(TppReport* ppRelatorio, const QString& caminho) {
    Q_ASSERT(ppRelatorio != nullptr);
    if (!MayWrite(caminho)) {
        return;
    }
    // These three settings stay on the report after the call, so a later Print of the same report
    // again writes to the PDF file without a dialog, unless the caller resets them.
    ppRelatorio->SetDeviceType(kDevicePdfFile);
    ppRelatorio->SetTextFileName(caminho);
    ppRelatorio->SetShowPrintDialog(false);
    ppRelatorio->Print();
    Inform(kExported);
}

void TF_Print_Form5::exportar_excel(TDataSet* Q_Registro, const QString& caminho,
                                    int NumeroTotalColunas) {
    Q_ASSERT(Q_Registro != nullptr);
    if (!MayWrite(caminho)) {
        return;
    }
    // Always a new Excel instance, unlike the viewing step, which joins a running one.
    const auto excel = OleInterface<TExcelApplication>(CreateOleObject(kExcelProgId));
    TExcelWorksheet* sheet = nullptr;
    // An instance with no workbook gets one with a single worksheet; otherwise a sheet is added to
    // the first workbook, the one SaveAs saves.
    if (excel->WorkbookCount() == 0) {
        sheet = &excel->AddWorkbook(xlWBATWorksheet).Worksheets(1);
    } else {
        sheet = &excel->Workbooks(1).AddWorksheet();
    }
    // 0 means every field: with 8 fields and 0 passed, columns is 8.
    const int columns = NumeroTotalColunas == 0 ? Q_Registro->FieldCount() : NumeroTotalColunas;
    // Starts at the first record whatever the current one is, and leaves the query at its end.
    Q_Registro->First();
    setCursor(Qt::BusyCursor);
    try {
        // j counts records from 1 and row 1 holds the titles, so record j goes to row j+1; for
        // example, the third record goes to row 4.
        for (int j = 1; !Q_Registro->Eof(); ++j) {
            for (int i = 1; i <= columns; ++i) {
                const TField& field = Q_Registro->Fields(i - 1);
                // Titles are written only while on the first record, so an empty query gives a
                // sheet with no title row.
                if (j == 1) {
                    const QString title = field.DisplayName();
                    if (sheet->ColumnWidth(i) < title.size()) {
                        // A title of 7 characters in a column narrower than 7 widens it to 10;
                        // data texts widen a column to their length plus 10.
                        sheet->SetColumnWidth(i, title.size() + 3);
                    }
                    sheet->SetCell(1, i, title);
                }
                const QString text = field.AsString();
                if (!field.IsNull() && sheet->ColumnWidth(i) < text.size()) {
                    sheet->SetColumnWidth(i, text.size() + 10);
                }
                sheet->SetCell(j + 1, i, AutomationCell(text));
            }
            Q_Registro->Next();
        }
    } catch (...) {
        // The cursor is restored and the error passed on; nothing is saved.
        unsetCursor();
        throw;
    }
    unsetCursor();
    // Saved only after the loop ends; Quit then closes the instance this call created.
    excel->Workbooks(1).SaveAs(caminho);
    excel->Quit();
    Inform(kExported);
}

// Each failing viewer is logged and the next one tried; the warning appears only when both fail.
void TF_Print_Form5::abrir_planilha(const QString& fileName) {
    try {
        abrir_excel(fileName);
        return;
    } catch (const std::exception& e) {
        qWarning("Opening %s in Excel: %s", qUtf8Printable(fileName), e.what());
    }
    try {
        abrir_openoffice(fileName);
        return;
    } catch (const std::exception& e) {
        qWarning("Opening %s in the office suite: %s", qUtf8Printable(fileName), e.what());
    }
    Application().MessageBox(kCannotView, kCaptionWarning, TMsgButtons::mbOK,
                             TMsgDlgType::mtWarning);
}

void TF_Print_Form5::abrir_excel(const QString& fileName) {
    ExcelApp = ActiveOrNew(kExcelProgId);
    const auto excel = OleInterface<TExcelApplication>(ExcelApp);
    excel->OpenWorkbook(fileName);
    excel->SetVisible(true);
}

void TF_Print_Form5::abrir_openoffice(const QString& fileName) {
    OpenOffice = ActiveOrNew(kOfficeProgId);
    // A running desktop first; failing that, one created through the service manager just
    // obtained.
    try {
        OpenDesktop = GetActiveOleObject(kDesktopProgId);
    } catch (const EOleError&) {
        OpenDesktop =
            OleInterface<TOfficeServiceManager>(OpenOffice)->createInstance(kDesktopProgId);
    }
    QString address = QStringLiteral("file:///") + fileName;
    address.replace(QLatin1Char('\\'), QLatin1Char('/'));
    DocOpenOffice = OleInterface<TOfficeDesktop>(OpenDesktop)
                        ->LoadComponentFromURL(address, QStringLiteral("_blank"), 0, {});
}

}  // namespace kavro::forms
