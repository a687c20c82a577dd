// The request of the Shipping Details report, apart from any window: the company list, the checks
// of the invoice number, the report query, its data pipeline, the report's layout and printing to
// a device. The form owns one and adds the controls, messages and preview window; a headless
// export uses one on its own and makes no widget.
#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <map>

namespace kavro::platform {
class TDataSource;
class TQuery;
class TppDBPipeline;
class TppImage;
class TppLabel;
class TppReport;
}  // namespace kavro::platform

namespace kavro::reports {

// Why a run stops before the report; each has its message.
enum class TShippingCheck { Passed, NoInvoiceNumber, InvoiceNotFound, NoData };

// The information text shown for a check that did not pass (empty for Passed).
QString ShippingCheckMessage(TShippingCheck check);

class TShippingDetailsRequest : public QObject {
    Q_OBJECT

  public:
    explicit TShippingDetailsRequest(QObject* owner);
    ~TShippingDetailsRequest() override;

    // The companies the connected user may see; the current row is the company the run uses.
    platform::TQuery* Q_Empresa = nullptr;
    platform::TDataSource* DS_Empresa = nullptr;
    // The report's rows; parameters id_invoice and codigo_empresa.
    platform::TQuery* Q_RelatorioShippingDetails = nullptr;
    platform::TDataSource* DS_RelatorioShippingDetails = nullptr;
    platform::TppDBPipeline* ppDBPipeline1 = nullptr;
    platform::TppReport* RB_Relatorio = nullptr;
    // Elements of the report set before each generation.
    platform::TppLabel* ppNomeUsuario = nullptr;
    platform::TppImage* ppImage1 = nullptr;

    // Opens the company list (again).
    void OpenCompanies();
    // Makes the company with that code the current row of Q_Empresa. False when the list does not
    // offer it; the current row then stays where it was.
    bool SelectCompany(double code);
    // The invoice statement of the lookup: the invoices of the current company.
    QString InvoiceLookupSql() const;

    // The steps of a run up to the report, without messages: checks the invoice number (as
    // typed), finds the invoice of the current company and opens the report query on it.
    // Database errors propagate.
    TShippingCheck OpenReportData(const QString& invoiceNumber);

    // Before each generation: the user's name in the footer and the logo of the company whose
    // invoice is printed.
    void RB_RelatorioBeforePrint(QObject* Sender);

    // Prints the open report query's rows on a printer, the print dialog first (a file may be
    // chosen there).
    void Print();
    // Sends the report to the screen: a viewer it is attached to generates and shows the pages.
    void UseScreenDevice();
    // Writes the open report query's rows into a PDF file.
    void WritePdf(const QString& fileName);

  private:
    // The company the commands use: the current row of Q_Empresa, as text.
    QString CurrentCompanyText() const;
    // The company's logo, fetched at its first use by this request and reused after; a null
    // picture when the company has none (a fetch that found none is not tried again).
    const QImage& LogoOf(double company);

    std::map<double, QImage> logos_;
};

}  // namespace kavro::reports
