#include "reports/shipping_details_request.h"

#include <memory>

#include "platform/core/number_text.h"
#include "platform/core/text_rules.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/lang/lang_dispatcher.h"
#include "platform/report/definition/graphics.h"
#include "platform/report/definition/pipeline.h"
#include "platform/report/definition/report.h"
#include "platform/report/definition/text_elements.h"
#include "reports/report_statements.h"
#include "reports/shipping_details_layout.h"
#include "session/U_Datamodule_Library.h"
#include "session/shared_routines.h"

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

TShippingDetailsRequest::TShippingDetailsRequest(QObject* owner) : QObject(owner) {
    setObjectName(QStringLiteral("ShippingDetailsRequest"));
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

    RB_Relatorio = new TppReport(this);
    RB_Relatorio->setObjectName(QStringLiteral("RB_Relatorio"));
    BuildShippingDetailsLayout(*RB_Relatorio, *ppDBPipeline1);
    ppNomeUsuario = RB_Relatorio->FindComponent<TppLabel>(QStringLiteral("ppNomeUsuario"));
    ppImage1 = RB_Relatorio->FindComponent<TppImage>(QStringLiteral("ppImage1"));
    // The layout names every element the request sets.
    Q_ASSERT(ppNomeUsuario != nullptr && ppImage1 != nullptr);
    RB_Relatorio->BeforePrint = [this](QObject* sender) { RB_RelatorioBeforePrint(sender); };
}

TShippingDetailsRequest::~TShippingDetailsRequest() = default;

void TShippingDetailsRequest::OpenCompanies() {
    Q_Empresa->Open();
}

bool TShippingDetailsRequest::SelectCompany(double code) {
    const int current = Q_Empresa->RecNo();
    const TField& key = Q_Empresa->FieldByName(QStringLiteral("codigo_empresa"));
    for (Q_Empresa->First(); !Q_Empresa->Eof(); Q_Empresa->Next()) {
        if (key.AsFloat() == code) {
            return true;
        }
    }
    Q_Empresa->SetRecNo(current);
    return false;
}

QString TShippingDetailsRequest::CurrentCompanyText() const {
    return Q_Empresa->FieldByName(QStringLiteral("codigo_empresa")).AsString();
}

QString TShippingDetailsRequest::InvoiceLookupSql() const {
    return QString::fromUtf8(kInvoiceLookupSqlPrefix) + CurrentCompanyText();
}

TShippingCheck TShippingDetailsRequest::OpenReportData(const QString& invoiceNumber) {
    if (Trim(invoiceNumber).isEmpty()) {
        return TShippingCheck::NoInvoiceNumber;
    }
    // The typed number is bound as a parameter, never written into the statement.
    const Variant key = session::BuscaValor(
        QStringLiteral("kavro_ven.invoice i, kavro_ven.ordem_venda o"),
        QStringLiteral("i.id_invoice"), QStringLiteral("i.numero_invoice"),
        QStringLiteral("(i.id_ordem_venda = o.id_ordem_venda) and o.codigo_empresa = ") +
            CurrentCompanyText(),
        Variant(invoiceNumber));
    if (Trim(key.ToString()).isEmpty()) {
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

void TShippingDetailsRequest::RB_RelatorioBeforePrint(QObject* Sender) {
    ppNomeUsuario->SetCaption(QStringLiteral("Usuário: ") + session::GetUsuario());
    // The kit's own texts (status lines, "page N of M") follow the session's language.
    if (session::DataModule_Library != nullptr) {
        RB_Relatorio->SetLanguage(LanguageOfSession(
            session::DataModule_Library->siLangDispatcher_Main->ActiveLanguage()));
    }
    // The document carries the logo of the company its rows belong to: the one the report query
    // is bound to, not the session's.
    if (ppImage1->Visible()) {
        ppImage1->SetPicture(LogoOf(
            Q_RelatorioShippingDetails->ParamByName(QStringLiteral("codigo_empresa")).AsFloat()));
    }
}

const QImage& TShippingDetailsRequest::LogoOf(double company) {
    const auto [entry, added] = logos_.try_emplace(company);
    if (added) {
        // GetLogotipoEmpresa never fails: a company without a readable logo prints none.
        if (const std::unique_ptr<QImage> logo = session::GetLogotipoEmpresa(company)) {
            entry->second = *logo;
        }
    }
    return entry->second;
}

void TShippingDetailsRequest::Print() {
    RB_Relatorio->SetAllowPrintToFile(true);
    RB_Relatorio->SetDeviceType(kDevicePrinter);
    RB_Relatorio->Print();  // the print dialog comes first
}

void TShippingDetailsRequest::UseScreenDevice() {
    RB_Relatorio->SetDeviceType(kDeviceScreen);
}

void TShippingDetailsRequest::WritePdf(const QString& fileName) {
    RB_Relatorio->SetDeviceType(kDevicePdfFile);
    RB_Relatorio->SetTextFileName(fileName);
    RB_Relatorio->Print();
}

}  // namespace kavro::reports
