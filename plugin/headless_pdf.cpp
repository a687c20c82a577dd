#include "plugin/headless_pdf.h"

#include <exception>
#include <memory>

#include "platform/ui/application.h"
#include "platform/ui/edit.h"
#include "reports/U_RShippingDetails.h"

namespace kavro::plugin {

using namespace kavro::platform;

namespace {

TPdfOutcome OutcomeOf(reports::TShippingCheck check) {
    switch (check) {
        case reports::TShippingCheck::Passed:
            return TPdfOutcome::Written;
        case reports::TShippingCheck::NoInvoiceNumber:
            return TPdfOutcome::NoInvoiceNumber;
        case reports::TShippingCheck::InvoiceNotFound:
            return TPdfOutcome::InvoiceNotFound;
        case reports::TShippingCheck::NoData:
            return TPdfOutcome::NoData;
    }
    return TPdfOutcome::Failed;
}

}  // namespace

TPdfResult WriteShippingDetailsPdf(int company, const QString& invoiceNumber,
                                   const QString& pdfPath) {
    try {
        std::unique_ptr<reports::TF_RShippingDetails> form(
            TForm::Create<reports::TF_RShippingDetails>(Application().Owner()));
        form->FormShow(form.get());  // the company list, as on showing
        if (!form->SelectCompany(company)) {
            return {TPdfOutcome::CompanyNotAllowed,
                    QStringLiteral("Company %1 is not among the companies the user may see")
                        .arg(company)};
        }
        form->edInvoice->SetText(invoiceNumber);
        const reports::TShippingCheck check = form->OpenReportData();
        if (check != reports::TShippingCheck::Passed) {
            return {OutcomeOf(check), reports::ShippingCheckMessage(check).trimmed()};
        }
        // The PDF device writes beside the target and renames into place (ReplacingFile).
        form->WritePdf(pdfPath);
        return {TPdfOutcome::Written, QString()};
    } catch (const std::exception& e) {
        return {TPdfOutcome::Failed, QString::fromUtf8(e.what())};
    }
}

}  // namespace kavro::plugin
