// The Shipping Details form driven as a user drives it: the company list, the invoice lookup by
// F3 and by its button, the three messages, the preview and the printer, the double-click guard,
// a database failure during a run, the statements the form sends, and where its windows appear.
#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QPrintDialog>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "forms/U_Preview.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/lang/lang_dispatcher.h"
#include "platform/report/definition/graphics.h"
#include "platform/report/definition/report.h"
#include "platform/report/definition/text_elements.h"
#include "platform/ui/buttons.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_lookup_combo.h"
#include "platform/ui/edit.h"
#include "platform/ui/label.h"
#include "reports/U_RShippingDetails.h"
#include "session/shared_routines.h"
#include "shipping_test_support.h"

namespace kavro::reports::test {
namespace {

using platform::Application;
using platform::TForm;
using platform::TModalResult;

const QString kNoNumber =
    QStringLiteral("Informar o número do Invoice para Impressão do Relatório! ");
const QString kNotFound = QStringLiteral("Invoice não localizada para Impressão do Relatório! ");
const QString kNoData = QStringLiteral("Não há dados para a Impressão do Relatório! ");

class ShippingFormTest : public ShippingTest {
  protected:
    void SetUp() override {
        ShippingTest::SetUp();
        keys_ = db().addInvoice(TwoContainerInvoice());  // SD-77/2024 of company 1
        // Exceptions that reach the application are recorded here instead of the error dialog.
        Application().OnException = [this](QObject*, const std::exception& e) {
            errors_.push_back(e.what());
        };
    }
    void TearDown() override {
        delete form_.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShippingTest::TearDown();
    }

    // Makes the form and shows it as the active window (FormShow runs).
    TF_RShippingDetails& Open() {
        form_ = TForm::Create<TF_RShippingDetails>(Application().Owner());
        form_->Show();
        form_->activateWindow();
        QApplication::processEvents();
        return *form_;
    }
    double CurrentCompany() const {
        return form_->Request->Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat();
    }
    QStringList Offered() const {
        QStringList items;
        for (int i = 0; i < form_->DBLookupComboBox1->count(); ++i) {
            items << form_->DBLookupComboBox1->itemText(i);
        }
        return items;
    }
    // Answers the next preview: generates it as the page box's focus would, runs `during`, closes.
    void ExpectPreview(std::function<void(forms::TF_Preview&)> during = {}) {
        script().ExpectModal(QStringLiteral("F_Preview"), [this, during](QWidget& window) {
            auto& preview = static_cast<forms::TF_Preview&>(window);
            QApplication::processEvents();
            if (!preview.Executed()) {
                preview.NumEdit1Enter(&preview);
            }
            previewed_ = true;
            if (during) {
                during(preview);
            }
            preview.Close();
        });
    }

    kavro::test::InvoiceKeys keys_;
    QPointer<TF_RShippingDetails> form_;
    std::vector<std::string> errors_;
    bool previewed_ = false;
};

TEST_F(ShippingFormTest, CompanyListOffersOnlyTheCompaniesTheUserMaySee) {
    session::DataModule_Library->SetEmpresa(2);
    Open();
    QStringList expected;
    for (const auto& row :
         db().query("select e.codigo_empresa, e.razao_social from kavro_fis.empresa e, "
                    "kavro.permissao_empresa p where p.codigo_empresa = e.codigo_empresa "
                    "and p.usuario = user order by e.codigo_empresa")) {
        expected << QStringLiteral("( %1) %2")
                        .arg(row[0].isInteger() ? row[0].asInteger() : qint64(row[0].asFloat()), 2,
                             10, QLatin1Char('0'))
                        .arg(QString::fromStdString(row[1].asText()));
    }
    ASSERT_EQ(expected.size(), 4);
    EXPECT_EQ(Offered(), expected);
    // The session's company is shown and is the row the commands use.
    EXPECT_EQ(form_->DBLookupComboBox1->currentIndex(), 1);
    EXPECT_EQ(CurrentCompany(), 2.0);
    // Picking another company moves the row.
    form_->DBLookupComboBox1->setCurrentIndex(3);
    emit form_->DBLookupComboBox1->activated(3);
    EXPECT_EQ(CurrentCompany(), 4.0);
}

TEST_F(ShippingFormTest, SessionCompanyNotOfferedShowsNoneAndUsesTheFirst) {
    // The session's company was one the user may see when it was set, and is no longer.
    db().allowCompany(5);
    session::DataModule_Library->SetEmpresa(5);
    db().execute("delete kavro.permissao_empresa where codigo_empresa = 5");
    Open();
    EXPECT_EQ(form_->DBLookupComboBox1->currentIndex(), -1);
    EXPECT_EQ(CurrentCompany(), 1.0);
    // The first offered company's invoice is found.
    form_->edInvoice->SetText(QStringLiteral("SD-77/2024"));
    ExpectPreview();
    form_->B_Visualiza->click();
    EXPECT_TRUE(previewed_);
}

TEST_F(ShippingFormTest, StatementsAreSentLineByLine) {
    Open();
    const platform::TStrings& report = form_->Request->Q_RelatorioShippingDetails->SQL();
    ASSERT_EQ(report.Count(), 63);
    EXPECT_EQ(report[0], QStringLiteral("select v.*,"));
    EXPECT_EQ(report[2], QStringLiteral("       round(((sum(v.total) over()) - v.Advanced),2) "
                                        "ballanced       "));
    EXPECT_EQ(report[30], QStringLiteral("             round((nvl(decode(conp.tipo_unidade, 'P', "
                                         "conp.peso_expedido, conp.quantidade_expedido),"
                                         "conp.quantidade) * conp.valor),2) total,  "));
    EXPECT_EQ(report[32], QString());
    EXPECT_EQ(report[59], QStringLiteral(" order by v.id_invoice,v.idcontainer,v.code"));
    EXPECT_EQ(report[62], QString());
    const platform::TStrings& companies = form_->Request->Q_Empresa->SQL();
    ASSERT_EQ(companies.Count(), 5);
    EXPECT_EQ(companies[0], QStringLiteral("select /*PRG# 351*/ codigo_empresa,"));
    EXPECT_EQ(companies[4], QStringLiteral("order by empresa.codigo_empresa"));
}

struct MessageCase {
    const char* title;
    QString typed;
    QString message;
    bool focusBack;  // the focus returns to the invoice box
};

class ShippingMessageTest : public ShippingFormTest,
                            public ::testing::WithParamInterface<MessageCase> {};

TEST_P(ShippingMessageTest, BadInputEndsWithItsMessageAndKeepsTheForm) {
    AddRefusedInvoices(db());

    const MessageCase& c = GetParam();
    Open();
    ASSERT_EQ(CurrentCompany(), 1.0);
    for (platform::TSpeedButton* button : {form_->B_Visualiza, form_->B_Imprime}) {
        form_->edInvoice->SetText(c.typed);
        form_->DBLookupComboBox1->setFocus();
        script().ExpectMessageBox(c.message, TModalResult::mrOk);
        button->click();
        EXPECT_FALSE(script().Pending());
        EXPECT_EQ(form_->edInvoice->hasFocus(), c.focusBack);
        EXPECT_EQ(form_->edInvoice->Text(), c.typed);
        EXPECT_TRUE(form_->isVisible());
        EXPECT_FALSE(form_->BotaoClicado());
    }
    EXPECT_FALSE(previewed_);
    EXPECT_TRUE(errors_.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ShippingMessageTest,
    ::testing::Values(
        MessageCase{"Blank", QStringLiteral("    "), kNoNumber, true},
        MessageCase{"Unknown", QStringLiteral("9999/2099"), kNotFound, true},
        MessageCase{"OtherCompanys", QStringLiteral("SD-OTHER/2024"), kNotFound, true},
        MessageCase{"Quotes", QStringLiteral("SD-77/2024' or 'x'='x"), kNotFound, true},
        MessageCase{"Long", QString(200, QLatin1Char('7')), kNotFound, true},
        MessageCase{"NoContainers", QStringLiteral("SD-EMPTY/2024"), kNoData, false}),
    [](const ::testing::TestParamInfo<MessageCase>& info) { return info.param.title; });

// Answers the next lookup dialog: checks what it offers and picks the row of `number`, or cancels
// when `number` is empty.
void ExpectLookup(platform::TDialogScript& script, const QString& number, QStringList& offered) {
    script.ExpectModal(QStringLiteral("F_PesquisaGlobal5"), [number, &offered](QWidget& window) {
        auto& lookup = static_cast<lookup::TF_PesquisaGlobal5&>(window);
        platform::TQuery& rows = *lookup.Query;
        int pick = 0;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            offered << rows.FieldByName(QStringLiteral("Numero Invoice")).AsString();
            if (offered.last() == number) {
                pick = rows.RecNo();
            }
        }
        if (pick == 0) {
            lookup.B_Cancela->click();
            return;
        }
        rows.SetRecNo(pick);
        lookup.B_OK->click();
    });
}

TEST_F(ShippingFormTest, F3AndTheButtonOpenTheLookupOfTheCompanysInvoices) {
    Open();
    QStringList expected;
    for (const auto& row : db().query("select i.numero_invoice from kavro_ven.invoice i, "
                                      "kavro_ven.ordem_venda o where o.id_ordem_venda = "
                                      "i.id_ordem_venda and o.codigo_empresa = 1")) {
        expected << QString::fromStdString(row[0].asText());
    }
    expected.sort();

    QStringList offered;
    ExpectLookup(script(), QStringLiteral("SD-77/2024"), offered);
    form_->edInvoice->setFocus();
    QTest::keyClick(form_->edInvoice, Qt::Key_F3);
    EXPECT_FALSE(script().Pending());
    offered.sort();
    EXPECT_EQ(offered, expected);
    EXPECT_EQ(form_->edInvoice->Text(), QStringLiteral("SD-77/2024"));

    // Choosing nothing leaves the box as it was; Shift+F3 and the button open it as well.
    form_->edInvoice->SetText(QStringLiteral("typed"));
    offered.clear();
    ExpectLookup(script(), QString(), offered);
    QTest::keyClick(form_->edInvoice, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(form_->edInvoice->Text(), QStringLiteral("typed"));
    offered.clear();
    ExpectLookup(script(), QStringLiteral("1001/2024"), offered);
    form_->b_Invoice->click();
    EXPECT_EQ(form_->edInvoice->Text(), QStringLiteral("1001/2024"));
    EXPECT_EQ(form_->ActiveControl(), form_->edInvoice);
    // Other keys type as usual.
    QTest::keyClick(form_->edInvoice, Qt::Key_X);
    EXPECT_EQ(form_->edInvoice->Text(), QStringLiteral("1001/2024x"));
    EXPECT_FALSE(script().Pending());
}

TEST_F(ShippingFormTest, LookupFollowsTheChosenCompany) {
    Open();
    form_->DBLookupComboBox1->setCurrentIndex(1);
    emit form_->DBLookupComboBox1->activated(1);
    QStringList offered;
    ExpectLookup(script(), QString(), offered);
    form_->b_Invoice->click();
    offered.sort();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("2001/2024"), QStringLiteral("2002/2024")}));
}

TEST_F(ShippingFormTest, PreviewShowsTheReportAndAClickDuringItIsIgnored) {
    session::DataModule_Library->SetEmpresa(1);
    Open();
    form_->edInvoice->SetText(QStringLiteral("SD-77/2024"));
    QPointer<forms::TF_Preview> shown;
    ExpectPreview([this, &shown](forms::TF_Preview& preview) {
        shown = &preview;
        EXPECT_EQ(forms::F_Preview, &preview);
        EXPECT_EQ(preview.parent(), form_.data());
        EXPECT_TRUE(form_->BotaoClicado());
        EXPECT_EQ(form_->Request->RB_Relatorio->DeviceType(), platform::kDeviceScreen);
        // A second click on either button while the preview runs does nothing: the script
        // would fail on a second preview or a print dialog.
        form_->B_Visualiza->click();
        form_->B_Imprime->click();
    });
    form_->B_Visualiza->click();
    EXPECT_TRUE(previewed_);
    EXPECT_FALSE(form_->BotaoClicado());
    EXPECT_TRUE(errors_.empty());
    // The report was generated with the user label and the invoice company's logo.
    EXPECT_EQ(form_->Request->ppNomeUsuario->Caption(),
              QStringLiteral("Usuário: ") + QString::fromStdString(db().user()));
    ASSERT_FALSE(DemoLogo(1).isNull());
    EXPECT_EQ(form_->Request->ppImage1->Picture(), DemoLogo(1));
    // The preview window is released once the pending events are handled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
    EXPECT_TRUE(form_->isVisible());
}

TEST_F(ShippingFormTest, LogoIsFetchedOncePerCompanyOfAForm) {
    session::DataModule_Library->SetEmpresa(1);
    db().addInvoice(InvoiceOfCompany(2));
    Open();
    form_->edInvoice->SetText(QStringLiteral("SD-77/2024"));
    ExpectPreview();
    form_->B_Visualiza->click();
    const QImage first = form_->Request->ppImage1->Picture();
    ASSERT_FALSE(first.isNull());
    // The stored logo changes to another company's; the second run keeps the picture of the first.
    db().execute(
        "update kavro_fis.empresa set logotipo = (select e.logotipo from "
        "kavro_fis.empresa e where e.codigo_empresa = 2) where codigo_empresa = 1");
    ASSERT_NE(*session::GetLogotipoEmpresa(), first);
    form_->Request->ppNomeUsuario->SetCaption(QStringLiteral("stale"));
    previewed_ = false;
    ExpectPreview();
    form_->B_Visualiza->click();
    EXPECT_TRUE(previewed_);
    EXPECT_EQ(form_->Request->ppImage1->Picture(), first);
    // The user label is set on every run.
    EXPECT_EQ(form_->Request->ppNomeUsuario->Caption(),
              QStringLiteral("Usuário: ") + QString::fromStdString(db().user()));
    // Another company's invoice gets that company's logo; back on the first company, its picture
    // is the one fetched for it before.
    ASSERT_TRUE(form_->SelectCompany(2));
    form_->edInvoice->SetText(QStringLiteral("SD-CO2/2024"));
    ExpectPreview();
    form_->B_Visualiza->click();
    EXPECT_EQ(form_->Request->ppImage1->Picture(), DemoLogo(2));
    ASSERT_TRUE(form_->SelectCompany(1));
    form_->edInvoice->SetText(QStringLiteral("SD-77/2024"));
    ExpectPreview();
    form_->B_Visualiza->click();
    EXPECT_EQ(form_->Request->ppImage1->Picture(), first);
    EXPECT_TRUE(errors_.empty());
}

// The window prints the logo of the company picked in the form, not the session's; a company
// without a readable logo prints an empty image, also after one that had a logo.
TEST_F(ShippingFormTest, InvoiceOfThePickedCompanyCarriesThatCompanysLogo) {
    session::DataModule_Library->SetEmpresa(1);
    Open();
    struct Case {
        int company;
        QImage logo;  // null: 3 has a Null logo, 4 stores bytes that are not a bitmap
    };
    ASSERT_FALSE(DemoLogo(2).isNull());
    for (const Case& c : {Case{2, DemoLogo(2)}, Case{3, {}}, Case{1, DemoLogo(1)}, Case{4, {}}}) {
        SCOPED_TRACE(c.company);
        const TestInvoice invoice = InvoiceOfCompany(c.company);
        db().addInvoice(invoice);
        ASSERT_TRUE(form_->SelectCompany(c.company));
        form_->edInvoice->SetText(QString::fromStdString(invoice.number));
        previewed_ = false;
        ExpectPreview();
        form_->B_Visualiza->click();
        EXPECT_TRUE(previewed_);
        EXPECT_EQ(form_->Request->ppImage1->Picture(), c.logo);
    }
    EXPECT_TRUE(errors_.empty());
}

TEST_F(ShippingFormTest, ImprimeGoesToThePrinterAfterThePrintDialog) {
    Open();
    form_->edInvoice->SetText(QStringLiteral("SD-77/2024"));
    bool asked = false;
    script().ExpectModal([&](QWidget& dialog) {
        asked = true;
        EXPECT_TRUE(form_->BotaoClicado());
        dialog.close();  // cancelled: nothing is printed
    });
    form_->B_Imprime->click();
    EXPECT_TRUE(asked);
    EXPECT_EQ(form_->Request->RB_Relatorio->DeviceType(), platform::kDevicePrinter);
    EXPECT_TRUE(form_->Request->RB_Relatorio->AllowPrintToFile());
    EXPECT_FALSE(form_->BotaoClicado());
    EXPECT_TRUE(errors_.empty());
}

TEST_F(ShippingFormTest, FormOnTheScreenAndItsDialogsOverIt) {
    Open();
    EXPECT_LE((form_->frameGeometry().center() - form_->screen()->availableGeometry().center())
                  .manhattanLength(),
              2);
    // Each window the form opens is transient for it and centred on it.
    const auto overForm = [this](const QWidget& window, const QRect& placed) {
        ASSERT_NE(window.windowHandle(), nullptr);
        EXPECT_EQ(window.windowHandle()->transientParent(), form_->windowHandle());
        const QPoint offset = placed.center() - form_->frameGeometry().center();
        EXPECT_LE(offset.manhattanLength(), 2)
            << window.metaObject()->className() << " " << offset.x() << "," << offset.y();
    };
    script().ExpectModal(QStringLiteral("F_PesquisaGlobal5"), [&](QWidget& window) {
        overForm(window, window.frameGeometry());
        static_cast<lookup::TF_PesquisaGlobal5&>(window).B_Cancela->click();
    });
    form_->b_Invoice->click();

    // The preview is maximised, and transient for the form too.
    form_->edInvoice->SetText(QStringLiteral("SD-77/2024"));
    ExpectPreview([&](forms::TF_Preview& preview) {
        EXPECT_TRUE(preview.isMaximized());
        EXPECT_EQ(preview.windowHandle()->transientParent(), form_->windowHandle());
    });
    form_->B_Visualiza->click();
    EXPECT_TRUE(previewed_);
    QApplication::processEvents();  // the form is active again when the user goes on

    bool asked = false;
    script().ExpectModal([&](QWidget& dialog) {
        asked = true;
        EXPECT_NE(qobject_cast<QPrintDialog*>(&dialog), nullptr);
        overForm(dialog, dialog.frameGeometry());
        dialog.close();
    });
    form_->B_Imprime->click();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(errors_.empty());
}

// Activates another window when the watched one hides, as a window manager may do with the
// window under the pointer.
class ActivatesOnHide : public QObject {
  public:
    explicit ActivatesOnHide(QWidget& other) : other_(other) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide) {
            other_.show();
            other_.activateWindow();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QWidget& other_;
};

TEST_F(ShippingFormTest, AChoiceByDoubleClickGivesTheFocusBackToTheInvoiceBox) {
    Open();
    QWidget underPointer;
    underPointer.setGeometry(0, 0, 200, 150);
    ActivatesOnHide windowManager(underPointer);
    script().ExpectModal(QStringLiteral("F_PesquisaGlobal5"), [&](QWidget& window) {
        auto& dialog = static_cast<lookup::TF_PesquisaGlobal5&>(window);
        platform::TQuery& rows = *dialog.Query;
        int row = -1;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            if (rows.FieldByName(QStringLiteral("Numero Invoice")).AsString() ==
                QStringLiteral("SD-77/2024")) {
                row = rows.RecNo() - 1;
            }
        }
        ASSERT_GE(row, 0);
        window.installEventFilter(&windowManager);
        platform::TDBGrid& grid = *dialog.DBGrid1;
        const QPoint cell = grid.visualRect(grid.model()->index(row, 1)).center();
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell);
    });
    form_->edInvoice->setFocus();
    QTest::keyClick(form_->edInvoice, Qt::Key_F3);
    lookup::F_PesquisaGlobal5->removeEventFilter(&windowManager);
    QApplication::processEvents();
    EXPECT_FALSE(script().Pending());
    EXPECT_EQ(form_->edInvoice->Text(), QStringLiteral("SD-77/2024"));
    EXPECT_TRUE(form_->isActiveWindow());
    EXPECT_EQ(QApplication::focusWidget(), form_->edInvoice);
    // What the user types next goes to the invoice box.
    QTest::keyClick(static_cast<QWindow*>(nullptr), Qt::Key_X);
    EXPECT_EQ(form_->edInvoice->Text(), QStringLiteral("SD-77/2024x"));
}

TEST_F(ShippingFormTest, DatabaseFailureReachesTheErrorHandlerAndTheFormStaysUsable) {
    Open();
    form_->edInvoice->SetText(QStringLiteral("SD-77/2024"));
    db().execute("alter table kavro_ven.container rename to container_gone");
    form_->B_Visualiza->click();
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("ORA-00942"), std::string::npos) << errors_[0];
    EXPECT_FALSE(previewed_);
    EXPECT_FALSE(form_->BotaoClicado());
    EXPECT_TRUE(form_->isVisible());
    // Once the table is back, the same form previews.
    db().execute("alter table kavro_ven.container_gone rename to container");
    ExpectPreview();
    form_->B_Visualiza->click();
    EXPECT_TRUE(previewed_);
    EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(ShippingFormTest, ThePreviewsStatusLineSpeaksTheSessionsLanguage) {
    session::DataModule_Library->SetEmpresa(1);
    const struct {
        int language;
        const char* status;
    } cases[] = {{1, "Página 1 de 1"}, {2, "Página 1 de 1"}, {3, "Page 1 of 1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        session::DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(c.language);
        Open();
        form_->edInvoice->SetText(QStringLiteral("SD-77/2024"));
        QString status;
        ExpectPreview(
            [&status](forms::TF_Preview& preview) { status = preview.L_Status->Caption(); });
        form_->B_Visualiza->click();
        EXPECT_EQ(status, QString::fromUtf8(c.status));
        form_->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ShippingFormTest, FormKeepsItsOwnTextsInEveryLanguage) {
    session::DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(3);
    Open();
    EXPECT_EQ(form_->Caption(), QStringLiteral("Relatório Shipping Details"));
    EXPECT_EQ(form_->B_Visualiza->Caption(), QStringLiteral("&View"));
    EXPECT_EQ(form_->B_Sair->Caption(), QStringLiteral("E&xit"));
    EXPECT_EQ(form_->Label2->Caption(), QStringLiteral("Empresa"));
    EXPECT_EQ(form_->Label3->Caption(), QStringLiteral("Invoice"));
    // The invoice box has the focus when the form opens; Enter moves on to the company list.
    EXPECT_TRUE(form_->edInvoice->hasFocus());
    QTest::keyClick(form_->edInvoice, Qt::Key_Return);
    EXPECT_TRUE(form_->DBLookupComboBox1->hasFocus());
}

}  // namespace
}  // namespace kavro::reports::test
