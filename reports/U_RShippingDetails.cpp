#include "reports/U_RShippingDetails.h"

#include <QStyle>

#include "forms/U_Preview.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "platform/report/definition/report.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/db_lookup_combo.h"
#include "platform/ui/edit.h"
#include "platform/ui/label.h"
#include "session/shared_routines.h"

namespace kavro::reports {

using namespace kavro::platform;

TF_RShippingDetails::TF_RShippingDetails(QWidget* owner) : TF_Print_Form5(owner) {
    setObjectName(QStringLiteral("F_RShippingDetails"));
    SetCaption(QStringLiteral("Relatório Shipping Details"));
    setFixedSize(485, 209);

    Request = new TShippingDetailsRequest(this);
    // The report's handler is the form's, as the resource binds it.
    Request->RB_Relatorio->BeforePrint = [this](QObject* sender) {
        RB_RelatorioBeforePrint(sender);
    };

    BuildControls();

    // "&Visualiza" runs the same handler as "&Imprime"; the handler tells them apart.
    B_Visualiza->OnClick = [this](QObject* sender) { B_ImprimeClick(sender); };
    B_Imprime->OnClick = [this](QObject* sender) { B_ImprimeClick(sender); };
}

TF_RShippingDetails::~TF_RShippingDetails() = default;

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
    DBLookupComboBox1->SetListSource(Request->DS_Empresa);

    setTabOrder(edInvoice, DBLookupComboBox1);
    edInvoice->setFocus();
}

void TF_RShippingDetails::FormShow(QObject* Sender) {
    TF_Print_Form5::FormShow(Sender);
    Request->OpenCompanies();
    DBLookupComboBox1->SetKeyValue(session::GetEmpresa());
}

void TF_RShippingDetails::edInvoiceKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) {
    if (Key == Qt::Key_F3) {
        b_Invoice->Click();
    }
}

void TF_RShippingDetails::b_InvoiceClick(QObject* Sender) {
    edInvoice->setFocus();
    const Variant chosen = lookup::F_PesquisaGlobal5->Open(Request->InvoiceLookupSql(), 1, 1, 1,
                                                           lookup::pgWordSearch, QString());
    if (!chosen.IsNull()) {
        edInvoice->SetText(chosen.ToString());
    }
}

void TF_RShippingDetails::B_ImprimeClick(QObject* Sender) {
    TF_Print_Form5::B_ImprimeClick(Sender);
    const TShippingCheck check = Request->OpenReportData(edInvoice->Text());
    if (check != TShippingCheck::Passed) {
        Application().MessageBox(ShippingCheckMessage(check), Application().Title(),
                                 TMsgButtons::mbOK, TMsgDlgType::mtInformation);
        if (check != TShippingCheck::NoData) {
            edInvoice->setFocus();
        }
        Abort();
    }
    if (Sender == B_Imprime) {
        Request->Print();
        return;
    }
    Request->UseScreenDevice();
    forms::ShowPreview(this, Request->RB_Relatorio);
}

void TF_RShippingDetails::RB_RelatorioBeforePrint(QObject* Sender) {
    Request->RB_RelatorioBeforePrint(Sender);
}

bool TF_RShippingDetails::SelectCompany(double code) {
    DBLookupComboBox1->SetKeyValue(Variant(code));
    return !DBLookupComboBox1->KeyValue().IsNull();
}

}  // namespace kavro::reports
