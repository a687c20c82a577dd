// The print form's export operations on the Shipping Details query and report, and on a table
// with Null in every column type: workbooks read back by openpyxl, the PDF by pdftotext, message
// boxes answered by the dialog script, desktop programs replaced by stand-ins on the PATH.
#include <sys/stat.h>

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <memory>

#include "forms/C_Print_Form5.h"
#include "forms/U_RelatorioExportar.h"
#include "platform/db/query.h"
#include "platform/report/definition/report.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edit.h"
#include "platform/ui/form.h"
#include "reports/shipping_details_request.h"
#include "shipping_test_support.h"
#include "support/stand_in_programs.h"
#include "support/xlsx_reader.h"

namespace kavro::reports::test {
namespace {

using platform::TModalResult;

const QString kAskToView =
    QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?");
const QString kExcelExportFailed = QStringLiteral(
    "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou "
    "OpenOffice.");
const QString kAskToOverwrite =
    QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
const QString kExported = QStringLiteral("Relatório exportado com sucesso");
const QString kNoPath =
    QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!");
const QString kCannotView = QStringLiteral(
    "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se algum destes "
    "softwares estão instalado!");

QByteArray ContentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class ReportExportTest : public ShippingTest {
  protected:
    void SetUp() override {
        ShippingTest::SetUp();
        form_.reset(
            platform::TForm::Create<forms::TF_Print_Form5>(platform::Application().Owner()));
    }
    void TearDown() override {
        request_.reset();
        form_.reset();
        ShippingTest::TearDown();
    }

    // The Shipping Details request with the report query open on the two-container invoice.
    TShippingDetailsRequest& OpenShippingDetails() {
        db().addInvoice(TwoContainerInvoice());
        request_ = std::make_unique<TShippingDetailsRequest>(nullptr);
        request_->OpenCompanies();
        EXPECT_TRUE(request_->SelectCompany(1));
        EXPECT_EQ(request_->OpenReportData(QStringLiteral("SD-77/2024")), TShippingCheck::Passed);
        return *request_;
    }

    // A query on the host database through the library's alias.
    std::unique_ptr<platform::TQuery> Query(const QString& sql) {
        auto query = std::make_unique<platform::TQuery>();
        query->SetDatabaseName(QStringLiteral("Data_Base"));
        query->SQL().SetText(sql);
        query->Open();
        return query;
    }

    // A table with one row of values and one of Nulls in every column type.
    std::unique_ptr<platform::TQuery> NullsQuery() {
        db().execute(
            "create table kavro.export_values (id integer, amount number, code varchar2(20), "
            "day date)");
        db().execute(
            "insert into kavro.export_values values (1, 12.5, '0042', "
            "to_date('08/03/2024 10:30:00', 'DD/MM/YYYY HH24:MI:SS'))");
        db().execute("insert into kavro.export_values (id) values (2)");
        return Query(
            QStringLiteral("select id, amount, code, day from kavro.export_values order by id"));
    }

    std::unique_ptr<forms::TF_Print_Form5> form_;
    std::unique_ptr<TShippingDetailsRequest> request_;
};

TEST_F(ReportExportTest, ExcelExportWritesTheReportQueryAsTypedCells) {
    TShippingDetailsRequest& request = OpenShippingDetails();
    platform::TQuery& query = *request.Q_RelatorioShippingDetails;
    const QString path = PdfPath(QStringLiteral("shipping.xlsx"));
    script().ExpectMessageBox(kAskToView, TModalResult::mrNo);
    form_->exportar_excel2(&query, path);
    EXPECT_EQ(script().Boxes().back().caption, QStringLiteral(".:: Processo Concluído ::."));
    EXPECT_TRUE(query.Eof()) << "the query is left at its end";

    const auto book = kavro::test::readXlsx(path);
    ASSERT_EQ(kavro::test::sheetNames(book),
              QStringList({QStringLiteral("Relatório"), QStringLiteral("Sheet2")}));
    const auto& sheet = book[0];
    ASSERT_EQ(int(sheet.rows.size()), 1 + 4);  // header and four product lines
    for (int col = 0; col < query.FieldCount(); ++col) {
        EXPECT_EQ(sheet.at(0, col).text, query.Fields(col).DisplayName());
    }
    // Row by row, cell by cell, as the query gives the values.
    int row = 1;
    for (query.First(); !query.Eof(); query.Next(), ++row) {
        for (int col = 0; col < query.FieldCount(); ++col) {
            const platform::TField& field = query.Fields(col);
            const auto& cell = sheet.at(row, col);
            switch (field.DataType()) {
                case platform::TFieldType::Float:
                case platform::TFieldType::Integer:
                    EXPECT_EQ(cell.kind, "n") << field.FieldName().toStdString();
                    EXPECT_NEAR(cell.number, field.AsFloat(), 1e-9);
                    break;
                case platform::TFieldType::DateTime:
                    EXPECT_EQ(cell.kind, field.IsNull() ? "" : "d");
                    break;
                default:
                    EXPECT_EQ(cell.text, field.DisplayText()) << field.FieldName().toStdString();
            }
        }
    }

    // A second export on the same form: the data replaced, one more empty sheet appended.
    script().ExpectMessageBox(kAskToView, TModalResult::mrNo);
    auto one = Query(QStringLiteral("select 'only' word from dual"));
    form_->exportar_excel2(one.get(), path);
    const auto again = kavro::test::readXlsx(path);
    EXPECT_EQ(kavro::test::sheetNames(again),
              QStringList({QStringLiteral("Relatório"), QStringLiteral("Sheet2"),
                           QStringLiteral("Sheet3")}));
    ASSERT_EQ(again[0].rows.size(), 2u);
    EXPECT_EQ(again[0].at(0, 0).text, "WORD");
    EXPECT_EQ(again[0].at(1, 0).text, "only");
    EXPECT_EQ(again[0].at(1, 1).kind, "");
}

TEST_F(ReportExportTest, ExcelExportWritesNullNumbersAsZeroAndNullDatesAsEmptyCells) {
    auto query = NullsQuery();
    const QString path = PdfPath(QStringLiteral("nulls.xlsx"));
    script().ExpectMessageBox(kAskToView, TModalResult::mrNo);
    form_->exportar_excel2(query.get(), path);
    const auto sheet = kavro::test::readXlsx(path).at(0);
    ASSERT_EQ(sheet.rows.size(), 3u);
    EXPECT_EQ(sheet.at(1, 2).kind, "s");
    EXPECT_EQ(sheet.at(1, 2).text, "0042");  // text stays text
    EXPECT_EQ(sheet.at(1, 3).text, "2024-03-08T10:30:00");
    EXPECT_EQ(sheet.at(2, 1).kind, "n");
    EXPECT_DOUBLE_EQ(sheet.at(2, 1).number, 0);
    EXPECT_EQ(sheet.at(2, 2).kind, "");
    EXPECT_EQ(sheet.at(2, 3).kind, "") << "a Null date is no day of 1899";

    // No rows: the header row alone.
    script().ExpectMessageBox(kAskToView, TModalResult::mrNo);
    auto empty = Query(QStringLiteral("select id, day from kavro.export_values where id < 0"));
    form_->exportar_excel2(empty.get(), path);
    const auto headerOnly = kavro::test::readXlsx(path).at(0);
    ASSERT_EQ(headerOnly.rows.size(), 1u);
    EXPECT_EQ(headerOnly.at(0, 0).text, "ID");
    EXPECT_EQ(headerOnly.at(0, 1).text, "DAY");
}

// Every failure of the component export ends in its one message; nothing half-written.
TEST_F(ReportExportTest, ExcelExportFailuresShowTheOneMessageAndKeepTheFile) {
    auto query = NullsQuery();
    const QString readOnly = PdfPath(QStringLiteral("read-only.xlsx"));
    WriteFile(readOnly, "earlier");
    ::chmod(QFile::encodeName(readOnly).constData(), 0444);
    for (const QString& path : {PdfPath(QStringLiteral("missing/export.xlsx")), readOnly}) {
        script().ExpectMessageBox(kExcelExportFailed, TModalResult::mrOk);
        form_->exportar_excel2(query.get(), path);
    }
    EXPECT_EQ(ContentOf(readOnly), QByteArray("earlier"));
    EXPECT_FALSE(QFileInfo::exists(PdfPath(QStringLiteral("missing"))));
    EXPECT_EQ(QDir(out_.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("read-only.xlsx")});
}

// Yes to the question opens the workbook: in Excel (handed to the desktop), else in the office
// suite, else the warning.
TEST_F(ReportExportTest, ViewingTheWorkbookTriesExcelThenTheOfficeSuiteThenWarns) {
    auto query = NullsQuery();
    const QString path = PdfPath(QStringLiteral("view.xlsx"));
    {
        kavro::test::StandInPrograms programs;
        programs.addRecorder("xdg-open");
        script().ExpectMessageBox(kAskToView, TModalResult::mrYes);
        form_->exportar_excel2(query.get(), path);
        EXPECT_EQ(programs.recorded("xdg-open"), path + QLatin1Char('\n'));
    }
    {
        kavro::test::StandInPrograms programs;
        programs.addRecorder("xdg-open", 4);  // nothing on the desktop opens it
        programs.addPipeWriter("soffice");
        script().ExpectMessageBox(kAskToView, TModalResult::mrYes);
        form_->exportar_excel2(query.get(), path);
        EXPECT_EQ(programs.awaitPipe("soffice"), path + QLatin1Char('\n'));
    }
    {
        kavro::test::StandInPrograms programs;  // neither
        script().ExpectMessageBox(kAskToView, TModalResult::mrYes);
        script().ExpectMessageBox(kCannotView, TModalResult::mrOk);
        form_->exportar_excel2(query.get(), path);
        EXPECT_EQ(script().Boxes().back().caption, QStringLiteral(".:: Advertência ::."));
    }
}

TEST_F(ReportExportTest, PdfExportAsksBeforeReplacingAFileAndWritesTheReport) {
    TShippingDetailsRequest& request = OpenShippingDetails();
    const QString path = PdfPath(QStringLiteral("shipping.pdf"));
    WriteFile(path, "earlier");
    script().ExpectMessageBox(kAskToOverwrite, TModalResult::mrNo);
    form_->exportar_pdf(request.RB_Relatorio, path);
    EXPECT_EQ(ContentOf(path), QByteArray("earlier"));

    script().ExpectMessageBox(kAskToOverwrite, TModalResult::mrYes);
    script().ExpectMessageBox(kExported, TModalResult::mrOk);
    form_->exportar_pdf(request.RB_Relatorio, path);
    const QStringList pages = PdfPages(path);
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(pages.join(QLatin1Char('\n')).contains(QStringLiteral("MSKU 100001-1")));
    EXPECT_FALSE(request.RB_Relatorio->ShowPrintDialog());
}

TEST_F(ReportExportTest, AutomationExportTurnsNumbersAndDatesInTextIntoTypedCells) {
    auto query = NullsQuery();
    const QString path = PdfPath(QStringLiteral("automation.xlsx"));
    WriteFile(path, "earlier");
    script().ExpectMessageBox(kAskToOverwrite, TModalResult::mrNo);
    form_->exportar_excel(query.get(), path, 0);
    EXPECT_EQ(ContentOf(path), QByteArray("earlier"));

    script().ExpectMessageBox(kAskToOverwrite, TModalResult::mrYes);
    script().ExpectMessageBox(kExported, TModalResult::mrOk);
    form_->exportar_excel(query.get(), path, 3);  // the first three fields
    const auto book = kavro::test::readXlsx(path);
    ASSERT_EQ(kavro::test::sheetNames(book), QStringList{QStringLiteral("Sheet1")});
    const auto& sheet = book[0];
    ASSERT_EQ(sheet.rows.size(), 3u);
    ASSERT_EQ(sheet.rows[0].size(), 3u);
    EXPECT_EQ(sheet.at(0, 0).text, "ID");
    EXPECT_EQ(sheet.at(1, 2).kind, "n") << "leading zeros become a number";
    EXPECT_DOUBLE_EQ(sheet.at(1, 2).number, 42);
    EXPECT_DOUBLE_EQ(sheet.at(1, 1).number, 12.5);
    EXPECT_EQ(sheet.at(2, 1).kind, "") << "a Null field is an empty text";
    EXPECT_TRUE(sheet.widths.empty()) << "short titles and values keep the default width";

    // Dates written as text become dates; a long title widens its column to its length + 3, a
    // longer value to its length + 10.
    script().ExpectMessageBox(kAskToOverwrite, TModalResult::mrYes);
    script().ExpectMessageBox(kExported, TModalResult::mrOk);
    auto dates = Query(QStringLiteral(
        "select '08/03/2024' shipped, 'short' long_title_here, 'a value longer than that' v "
        "from dual"));
    form_->exportar_excel(dates.get(), path, 0);
    const auto datesSheet = kavro::test::readXlsx(path).at(0);
    EXPECT_EQ(datesSheet.at(1, 0).text, "2024-03-08T00:00:00");
    EXPECT_NEAR(datesSheet.widths.at(QStringLiteral("B")), 15 + 3, 1);  // the file adds padding
    EXPECT_NEAR(datesSheet.widths.at(QStringLiteral("C")), 24 + 10, 1);

    // More columns than fields fails when the export reaches the missing field.
    script().ExpectMessageBox(kAskToOverwrite, TModalResult::mrYes);
    EXPECT_ANY_THROW(form_->exportar_excel(query.get(), path, 5));
    EXPECT_EQ(form_->cursor().shape(), Qt::ArrowCursor);
}

// A report form calls exportar_relatorio with its query and report: the dialog refuses an empty
// path, takes a name from the save dialog (which adds "xlsx"), writes the workbook, then the PDF
// with ".pdf" added after that, and goes away with the hidden print form when closed.
TEST_F(ReportExportTest, TheExportDialogSavesTheQueryAndTheReportInTheChosenFormat) {
    TShippingDetailsRequest& request = OpenShippingDetails();
    const QString typed = out_.filePath(QStringLiteral("shipping"));
    const QString workbook = typed + QStringLiteral(".xlsx");
    const QString pdf = workbook + QStringLiteral(".pdf");
    QPointer<forms::TF_Print_Form5> hidden;
    script().ExpectModal(QStringLiteral("F_RelatorioExportar"), [&](QWidget&) {
        forms::TF_RelatorioExportar& dialog = *forms::F_RelatorioExportar;
        hidden = forms::F_Print_Form5;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Exportar"));
        EXPECT_EQ(dialog.B_Localiza->text(), QStringLiteral("&Salvar"));
        EXPECT_FALSE(dialog.b_detalhe->isVisible());
        EXPECT_FALSE(dialog.b_imprime->isVisible());
        EXPECT_EQ(dialog.cxComboFormaExportar->currentText(), QStringLiteral("Excel"));
        EXPECT_EQ(dialog.Q_Registro, request.Q_RelatorioShippingDetails);
        EXPECT_EQ(dialog.NumeroTotalColunas, 7);
        EXPECT_NE(hidden, nullptr);
        EXPECT_FALSE(hidden->isVisible());

        script().ExpectMessageBox(kNoPath, TModalResult::mrOk);
        dialog.B_Localiza->click();
        EXPECT_EQ(dialog.focusWidget(), dialog.caminho);

        // A name typed without extension: the save dialog completes it.
        script().ExpectModal([&](QWidget& window) {
            auto& files = dynamic_cast<QFileDialog&>(window);
            files.selectFile(typed);
            static_cast<QDialog&>(files).accept();  // QFileDialog::accept, as its OK button
        });
        dialog.b_arquivo->click();
        EXPECT_EQ(dialog.caminho->Text(), workbook);

        script().ExpectMessageBox(kAskToView, TModalResult::mrNo);
        dialog.B_Localiza->click();
        dialog.cxComboFormaExportar->setCurrentIndex(1);
        script().ExpectMessageBox(kExported, TModalResult::mrOk);
        dialog.B_Localiza->click();
        dialog.B_Sair->click();
    });
    EXPECT_TRUE(form_->B_Exportar->isHidden()) << "the library's forms do not offer the export";
    form_->exportar_relatorio(request.Q_RelatorioShippingDetails, request.RB_Relatorio, 7);
    EXPECT_TRUE(forms::F_RelatorioExportar.isNull());
    EXPECT_TRUE(hidden.isNull()) << "the hidden print form goes with the dialog";

    const auto book = kavro::test::readXlsx(workbook);
    ASSERT_EQ(kavro::test::sheetNames(book),
              QStringList({QStringLiteral("Relatório"), QStringLiteral("Sheet2")}));
    EXPECT_EQ(book[0].rows.size(), 5u);
    const QStringList pages = PdfPages(pdf);
    ASSERT_FALSE(pages.isEmpty()) << "both extensions, the spreadsheet one first";
    EXPECT_TRUE(pages.join(QLatin1Char('\n')).contains(QStringLiteral("MSKU 100002-2")));
}

}  // namespace
}  // namespace kavro::reports::test
