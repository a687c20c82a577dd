// The Shipping Details report written to a PDF file with no window: the same request (queries,
// checks and layout) as the form on screen, with no widget made, for servers and batch use. Its
// outcome comes back to the caller, never as a message box.
#pragma once

#include <QString>
#include <functional>

namespace kavro::reports {
class TShippingDetailsRequest;
}

namespace kavro::plugin {

// The outcomes, numbered as the C entry point returns them.
enum class TPdfOutcome {
    Written = 0,
    NoInvoiceNumber = 1,
    InvoiceNotFound = 2,
    NoData = 3,
    CompanyNotAllowed = 4,
    Failed = 5,
};

struct TPdfResult {
    TPdfOutcome outcome = TPdfOutcome::Failed;
    QString message;  // empty when written
};

// Writes the report of invoice `invoiceNumber` of company `company` to `pdfPath`. Only companies
// the connected user may see are accepted. The document is written beside `pdfPath` and renamed
// into place, so the file is replaced only by a whole document. Never throws.
TPdfResult WriteShippingDetailsPdf(int company, const QString& invoiceNumber,
                                   const QString& pdfPath);

// The run every headless export shares: the company checked against those the user may see, the
// invoice number checked and the report query opened, then `write` given the request with its
// query open. A refusal or a failure (of `write` too) comes back as the outcome. Never throws.
TPdfResult RunShippingDetailsExport(
    int company, const QString& invoiceNumber,
    const std::function<void(reports::TShippingDetailsRequest& request)>& write);

}  // namespace kavro::plugin
