// The inconsistencies report form: its grid, its header lines, and its printed report read back
// from the PDF the print dialog writes (header, a long description printed whole over several
// lines, empty lines kept, page footer on every page).
#include <QDate>
#include <QHeaderView>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "errors_test_support.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/definition/report.h"
#include "platform/ui/buttons.h"
#include "platform/ui/grid_table_view.h"

namespace kavro::errors::test {
namespace {

using platform::Application;
using reports::test::LineWith;
using reports::test::PdfPages;

// A description of numbered words, long enough to wrap over several printed lines.
std::string LongDescription() {
    std::string text = "Inicio";
    for (int i = 1; i <= 90; ++i) {
        text += " palavra" + std::to_string(i);
    }
    return text + " Fim";
}

class InconsistenciesReportTest : public ErrorsTest {
  protected:
    void SetUp() override {
        ErrorsTest::SetUp();
        // Rows written straight into the connection's list, as the recording routine would.
        db().execute("GRANT INSERT ON kavro_fis.inconsistencia_contabilizacao TO contador");
    }
    void TearDown() override {
        delete form_;
        ErrorsTest::TearDown();
    }

    void Add(int company, int day, int key, const std::string& kind, const std::string& text) {
        User().execute(
            "insert into kavro_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave, "
            "especie, documento, descricao_erro) values (:e, to_date(:d, 'YYYY-MM-DD'), :k, "
            ":s, 'DOC-' || :k, :t)",
            {{"e", engine::Value(company)},
             {"d",
              engine::Value("2024-03-" + std::string(day < 10 ? "0" : "") + std::to_string(day))},
             {"k", engine::Value(key)},
             {"s", engine::Value(kind)},
             {"t", engine::Value(text)}});
    }

    TF_ProcessarContabilizacaoInconsistencia& Form() {
        form_ = platform::TForm::Create<TF_ProcessarContabilizacaoInconsistencia>(
            Application().Owner());
        form_->RaiseCreationFailure();
        return *form_;
    }

    // Prints through the print dialog into a PDF file; returns its pages as text.
    QStringList Print(TF_ProcessarContabilizacaoInconsistencia& form) {
        const QString path = out_.filePath(QStringLiteral("inconsistencias.pdf"));
        script().ExpectModal([path](QWidget& window) {
            auto& dialog = dynamic_cast<QPrintDialog&>(window);
            dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog.printer()->setOutputFileName(path);
            dialog.done(QDialog::Accepted);
        });
        form.B_Imprime->click();
        EXPECT_FALSE(script().Pending());
        return PdfPages(path);
    }

    QTemporaryDir out_;
    TF_ProcessarContabilizacaoInconsistencia* form_ = nullptr;
};

TEST_F(InconsistenciesReportTest, GridShowsTheSixColumnsAndTheCutDescription) {
    Add(1, 8, 7001, "INVOICE", LongDescription());
    Add(2, 5, 7002, "ADIANTAMENTO", "Curta.");
    TF_ProcessarContabilizacaoInconsistencia& form = Form();
    platform::TcxGridDBTableView& view = *form.cxGrid1DBTableView1;
    const QStringList captions{"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"};
    ASSERT_EQ(view.Columns().size(), 6u);
    for (int i = 0; i < 6; ++i) {
        const int section = view.SiteColumn(*view.Columns()[std::size_t(i)]);
        ASSERT_GE(section, 0) << i;
        EXPECT_EQ(view.Site()->horizontalHeader()->visualIndex(section), i);
        EXPECT_EQ(view.Site()->model()->headerData(section, Qt::Horizontal).toString(),
                  captions[i]);
    }
    EXPECT_EQ(view.FooterText(*form.cxGrid1DBTableView1CODIGO_EMPRESA), QStringLiteral("Total:2"));
    // Ordered by date: the row of the 5th first. The grid's description is cut at 250 characters.
    const int description = view.SiteColumn(*form.cxGrid1DBTableView1DESCRICAO);
    const QAbstractItemModel& rows = *view.Site()->model();
    EXPECT_EQ(rows.data(rows.index(0, description)).toString(), QStringLiteral("Curta."));
    EXPECT_EQ(rows.data(rows.index(1, description)).toString(),
              QString::fromStdString(LongDescription().substr(0, 250)));
}

TEST_F(InconsistenciesReportTest, HeaderLinesNameTheSessionsCompanyAndToday) {
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // No company on the session: all of them.
    EXPECT_EQ(Form().sEmpresaContabil, QStringLiteral("<Todas>"));
    EXPECT_EQ(form_->sPeriodoContabil, today + QStringLiteral(" a ") + today);
    delete form_;
    form_ = nullptr;
    SetCompany(2);
    // The name with a-z in capitals; other letters as stored.
    QString name = QString::fromStdString(
        db().scalar("select razao_social from kavro_fis.empresa where codigo_empresa = 2")
            .asText());
    for (QChar& c : name) {
        if (c >= u'a' && c <= u'z') {
            c = c.toUpper();
        }
    }
    ASSERT_FALSE(name.isEmpty());
    EXPECT_EQ(Form().sEmpresaContabil, name);
}

TEST_F(InconsistenciesReportTest, PrintedReportHasTheHeaderTheWholeDescriptionAndTheFooter) {
    SetCompany(1);
    Add(1, 8, 7001, "INVOICE", LongDescription());
    Add(1, 9, 7002, "NF", "Primeira linha\n\nTerceira linha");
    // Enough further rows for a second page.
    for (int key = 8000; key < 8080; ++key) {
        Add(3, 20, key, "LOTE", "Conta " + std::to_string(key) + " não cadastrada.");
    }
    TF_ProcessarContabilizacaoInconsistencia& form = Form();
    const QStringList pages = Print(form);
    EXPECT_EQ(form.Relatorio->DeviceType(), platform::kDevicePrinter);
    ASSERT_EQ(pages.size(), 2);
    const QString& first = pages[0];
    const QString company = form.sEmpresaContabil;
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));

    EXPECT_FALSE(
        LineWith(first, QStringLiteral("Relação Inconsistências Contabilização")).isEmpty());
    EXPECT_TRUE(LineWith(first, QStringLiteral("Empresa:")).contains(company))
        << first.toStdString();
    EXPECT_TRUE(LineWith(first, QStringLiteral("Período:"))
                    .contains(today + QStringLiteral(" a ") + today));
    const QString titles = LineWith(first, QStringLiteral("Documento"));
    for (const char* title : {"Empresa", "Data", "Chave", "Espécie", "Descrição"}) {
        EXPECT_TRUE(titles.contains(QString::fromUtf8(title))) << title;
    }

    // The description is printed whole, over several lines of its own, in order.
    const QString start = LineWith(first, QStringLiteral("Inicio"));
    EXPECT_TRUE(start.contains(QStringLiteral("08/03/2024"))) << start.toStdString();
    EXPECT_TRUE(start.contains(QStringLiteral("7001")));
    const QStringList lines = first.split(QLatin1Char('\n'));
    const int from = int(lines.indexOf(start));
    int to = -1;
    for (int i = from; i < lines.size(); ++i) {
        if (lines[i].contains(QStringLiteral("palavra90 Fim"))) {
            to = i;
            break;
        }
    }
    ASSERT_GE(from, 0);
    EXPECT_GE(to - from, 3) << "the description did not wrap";
    int word = 0;
    for (int i = from; i <= to; ++i) {
        for (const QString& token : lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (token.startsWith(QStringLiteral("palavra"))) {
                EXPECT_EQ(token, QStringLiteral("palavra%1").arg(++word));
            }
        }
    }
    EXPECT_EQ(word, 90);
    // An empty line of a description is kept.
    const int primeira = int(lines.indexOf(LineWith(first, QStringLiteral("Primeira linha"))));
    const int terceira = int(lines.indexOf(LineWith(first, QStringLiteral("Terceira linha"))));
    EXPECT_GE(terceira - primeira, 2);

    // The page footer, on both pages.
    for (int page = 0; page < 2; ++page) {
        const QString footer =
            LineWith(pages[page], QStringLiteral("Kavro - Sistemas Corporativos - RB"));
        EXPECT_TRUE(footer.contains(QStringLiteral("Emissão: ") + today)) << footer.toStdString();
        EXPECT_TRUE(
            footer.contains(QRegularExpression(QStringLiteral("Pag\\.: +%1$").arg(page + 1))))
            << footer.toStdString();
    }
    // The header repeats on the second page.
    EXPECT_FALSE(
        LineWith(pages[1], QStringLiteral("Relação Inconsistências Contabilização")).isEmpty());
}

}  // namespace
}  // namespace kavro::errors::test
