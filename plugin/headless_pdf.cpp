#include "plugin/headless_pdf.h"

#include <exception>
#include <memory>

#include "platform/core/text_rules.h"
#include "reports/shipping_details_request.h"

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

TPdfResult RunShippingDetailsExport(
    int company, const QString& invoiceNumber,
    const std::function<void(reports::TShippingDetailsRequest& request)>& write) {
    try {
        // The report's request alone: no form, no widget.
        reports::TShippingDetailsRequest request(nullptr);
        request.OpenCompanies();
        if (!request.SelectCompany(company)) {
            return {TPdfOutcome::CompanyNotAllowed,
                    QStringLiteral("Company %1 is not among the companies the user may see")
                        .arg(company)};
        }
        const reports::TShippingCheck check = request.OpenReportData(invoiceNumber);
        if (check != reports::TShippingCheck::Passed) {
            return {OutcomeOf(check), Trim(reports::ShippingCheckMessage(check))};
        }
        write(request);
        return {TPdfOutcome::Written, QString()};
    } catch (const std::exception& e) {
        return {TPdfOutcome::Failed, QString::fromUtf8(e.what())};
    }
}

TPdfResult WriteShippingDetailsPdf(int company, const QString& invoiceNumber,
                                   const QString& pdfPath) {
    // The PDF device writes beside the target and renames into place (ReplacingFile).
    return RunShippingDetailsExport(
        company, invoiceNumber,
        [&](reports::TShippingDetailsRequest& request) { request.WritePdf(pdfPath); });
}

}  // namespace kavro::plugin
