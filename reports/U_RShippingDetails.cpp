#include "reports/U_RShippingDetails.h"

#include <QPointer>
#include <QScopeGuard>
#include <QStyle>

#include "forms/U_Preview.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "platform/core/number_text.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/definition/graphics.h"
#include "platform/report/definition/pipeline.h"
#include "platform/report/definition/report.h"
#include "platform/report/definition/text_elements.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/db_lookup_combo.h"
#include "platform/ui/edit.h"
#include "platform/ui/label.h"
#include "plugin/shared_routines.h"
#include "reports/report_statements.h"
#include "reports/shipping_details_layout.h"

namespace kavro::reports {

using namespace kavro::platform;

QString ShippingCheckMessage(TShippingCheck check) {
    switch (check) {
        case TShippingCheck::Passed:
            return {};
        case TShippingCheck::NoInvoiceNumber:
            return QStringLiteral("Informar o número do Invoice para Impressão do Relatório! ");
        case TShippingCheck::InvoiceNotFound:
            return QStringLiteral("Invoice não localizada para Impressão do Relatório! ");
        case TShippingCheck::NoData:
            return QStringLiteral("Não há dados para a Impressão do Relatório! ");
    }
    return {};
}

TF_RShippingDetails::TF_RShippingDetails(QWidget* owner) : TF_Print_Form5(owner) {
    setObjectName(QStringLiteral("F_RShippingDetails"));
    SetCaption(QStringLiteral("Relatório Shipping Details"));
    setFixedSize(485, 209);
    BuildQueries();
    BuildControls();

    RB_Relatorio = new TppReport(this);
    RB_Relatorio->setObjectName(QStringLiteral("RB_Relatorio"));
    BuildShippingDetailsLayout(*RB_Relatorio, *ppDBPipeline1);
    ppNomeUsuario = RB_Relatorio->FindComponent<TppLabel>(QStringLiteral("ppNomeUsuario"));
    ppImage1 = RB_Relatorio->FindComponent<TppImage>(QStringLiteral("ppImage1"));
    RB_Relatorio->BeforePrint = [this](QObject* sender) { RB_RelatorioBeforePrint(sender); };

    // "&Visualiza" runs the same handler as "&Imprime"; the handler tells them apart.
    B_Visualiza->OnClick = [this](QObject* sender) { B_ImprimeClick(sender); };
    B_Imprime->OnClick = [this](QObject* sender) { B_ImprimeClick(sender); };
}

TF_RShippingDetails::~TF_RShippingDetails() = default;

void TF_RShippingDetails::BuildQueries() {
    Q_Empresa = new TQuery(this);
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    Q_Empresa->SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Empresa->SQL().SetText(QString::fromUtf8(kCompanyListSql));
    DS_Empresa = new TDataSource(this);
    DS_Empresa->setObjectName(QStringLiteral("DS_Empresa"));
    DS_Empresa->SetDataSet(Q_Empresa);

    Q_RelatorioShippingDetails = new TQuery(this);
    Q_RelatorioShippingDetails->setObjectName(QStringLiteral("Q_RelatorioShippingDetails"));
    Q_RelatorioShippingDetails->SetDatabaseName(QStringLiteral("Data_Base"));
    Q_RelatorioShippingDetails->SQL().SetText(QString::fromUtf8(kShippingDetailsSql));
    DS_RelatorioShippingDetails = new TDataSource(this);
    DS_RelatorioShippingDetails->setObjectName(QStringLiteral("DS_RelatorioShippingDetails"));
    DS_RelatorioShippingDetails->SetDataSet(Q_RelatorioShippingDetails);

    ppDBPipeline1 = new TppDBPipeline(this);
    ppDBPipeline1->setObjectName(QStringLiteral("ppDBPipeline1"));
    ppDBPipeline1->SetDataSource(DS_RelatorioShippingDetails);
}

void TF_RShippingDetails::BuildControls() {
    // Made in tab order: the invoice box first (it has the focus when the form opens), then the
    // company list.
    Label3 = new TLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->SetCaption(QStringLiteral("Invoice"));
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label3->setGeometry(16, 124, 49, 21);

    edInvoice = new TEdit(this);
    edInvoice->setObjectName(QStringLiteral("edInvoice"));
    edInvoice->setGeometry(72, 124, 160, 21);
    edInvoice->OnKeyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers shift) {
        edInvoiceKeyDown(sender, key, shift);
    };

    b_Invoice = new TSpeedButton(this);
    b_Invoice->setObjectName(QStringLiteral("b_Invoice"));
    b_Invoice->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b_Invoice->SetGlyph(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    b_Invoice->setIconSize(QSize(11, 12));
    b_Invoice->setGeometry(234, 124, 21, 21);
    b_Invoice->OnClick = [this](QObject* sender) { b_InvoiceClick(sender); };

    Label2 = new TLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->SetCaption(QStringLiteral("Empresa"));
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2->setGeometry(16, 80, 49, 21);

    DBLookupComboBox1 = new TDBLookupComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setGeometry(72, 80, 397, 21);
    DBLookupComboBox1->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    DBLookupComboBox1->SetListField(QStringLiteral("RAZAO_SOCIAL"));
    DBLookupComboBox1->SetListSource(DS_Empresa);

    setTabOrder(edInvoice, DBLookupComboBox1);
    edInvoice->setFocus();
}

void TF_RShippingDetails::FormShow(QObject* Sender) {
    TF_Print_Form5::FormShow(Sender);
    Q_Empresa->Open();
    DBLookupComboBox1->SetKeyValue(plugin::GetEmpresa());
}

void TF_RShippingDetails::edInvoiceKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) {
    if (Key == Qt::Key_F3) {
        b_Invoice->Click();
    }
}

QString TF_RShippingDetails::CurrentCompanyText() const {
    return Q_Empresa->FieldByName(QStringLiteral("codigo_empresa")).AsString();
}

void TF_RShippingDetails::b_InvoiceClick(QObject* Sender) {
    edInvoice->setFocus();
    const QString sql = QString::fromUtf8(kInvoiceLookupSqlPrefix) + CurrentCompanyText();
    const Variant chosen =
        lookup::F_PesquisaGlobal5->Open(sql, 1, 1, 1, lookup::pgWordSearch, QString());
    if (!chosen.IsNull()) {
        edInvoice->SetText(chosen.ToString());
    }
}

TShippingCheck TF_RShippingDetails::OpenReportData() {
    if (edInvoice->Text().trimmed().isEmpty()) {
        return TShippingCheck::NoInvoiceNumber;
    }
    const QString company = CurrentCompanyText();
    // The typed number is bound as a parameter, never written into the statement.
    const Variant key = plugin::BuscaValor(
        QStringLiteral("kavro_ven.invoice i, kavro_ven.ordem_venda o"),
        QStringLiteral("i.id_invoice"), QStringLiteral("i.numero_invoice"),
        QStringLiteral("(i.id_ordem_venda = o.id_ordem_venda) and o.codigo_empresa = ") + company,
        Variant(edInvoice->Text()));
    if (key.ToString().trimmed().isEmpty()) {
        return TShippingCheck::InvoiceNotFound;
    }
    Q_RelatorioShippingDetails->Close();
    Q_RelatorioShippingDetails->ParamByName(QStringLiteral("codigo_empresa"))
        .SetAsFloat(Q_Empresa->FieldByName(QStringLiteral("codigo_empresa")).AsFloat());
    Q_RelatorioShippingDetails->ParamByName(QStringLiteral("id_invoice"))
        .SetAsFloat(StrToFloat(key.ToString()));
    Q_RelatorioShippingDetails->Open();
    if (Q_RelatorioShippingDetails->IsEmpty()) {
        return TShippingCheck::NoData;
    }
    return TShippingCheck::Passed;
}

void TF_RShippingDetails::B_ImprimeClick(QObject* Sender) {
    TF_Print_Form5::B_ImprimeClick(Sender);
    const TShippingCheck check = OpenReportData();
    if (check != TShippingCheck::Passed) {
        Application().MessageBox(ShippingCheckMessage(check), Application().Title(),
                                 TMsgButtons::mbOK, TMsgDlgType::mtInformation);
        if (check != TShippingCheck::NoData) {
            edInvoice->setFocus();
        }
        Abort();
    }
    if (Sender == B_Imprime) {
        RB_Relatorio->SetAllowPrintToFile(true);
        RB_Relatorio->SetDeviceType(kDevicePrinter);
        RB_Relatorio->Print();  // the print dialog comes first
        return;
    }
    RB_Relatorio->SetDeviceType(kDeviceScreen);
    forms::F_Preview = TForm::Create<forms::TF_Preview>(this);
    const QPointer<forms::TF_Preview> preview = forms::F_Preview;
    // Released however Execute ends; the window goes once its pending events are handled.
    const auto release = qScopeGuard([preview] {
        if (preview) {
            preview->Release();
        }
    });
    preview->Execute(RB_Relatorio);
}

void TF_RShippingDetails::RB_RelatorioBeforePrint(QObject* Sender) {
    ppNomeUsuario->SetCaption(QStringLiteral("Usuário: ") + plugin::GetUsuario());
    // The logo is fetched once per form, at its first preview or print; a failed fetch is not
    // tried again and the report prints without it.
    if (ppImage1->Visible() && ppImage1->Tag() == 0) {
        ppImage1->SetTag(1);
        try {
            if (const std::unique_ptr<QImage> logo = plugin::GetLogotipoEmpresa()) {
                ppImage1->SetPicture(logo->copy());
            }
        } catch (const std::exception&) {
        }
    }
}

bool TF_RShippingDetails::SelectCompany(double code) {
    DBLookupComboBox1->SetKeyValue(Variant(code));
    return !DBLookupComboBox1->KeyValue().IsNull();
}

void TF_RShippingDetails::WritePdf(const QString& fileName) {
    RB_Relatorio->SetDeviceType(kDevicePdfFile);
    RB_Relatorio->SetTextFileName(fileName);
    RB_Relatorio->Print();
}

}  // namespace kavro::reports
