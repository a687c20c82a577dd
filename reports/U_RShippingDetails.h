// The request form of the Shipping Details report of an export invoice: the user picks a company
// (among those the database lets the user see) and an invoice of that company, typed or chosen in
// the lookup dialog, and previews or prints the report. The form checks the input, finds the
// invoice's key, runs the report query and hands the report to the preview window or the printer.
#pragma once

#include <QString>

#include "forms/C_Print_Form5.h"

namespace kavro::platform {
class TDataSource;
class TDBLookupComboBox;
class TEdit;
class TLabel;
class TQuery;
class TSpeedButton;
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

class TF_RShippingDetails : public forms::TF_Print_Form5 {
    Q_OBJECT

  public:
    explicit TF_RShippingDetails(QWidget* owner);
    ~TF_RShippingDetails() override;

    platform::TLabel* Label2 = nullptr;
    platform::TDBLookupComboBox* DBLookupComboBox1 = nullptr;
    platform::TLabel* Label3 = nullptr;
    platform::TEdit* edInvoice = nullptr;
    platform::TSpeedButton* b_Invoice = nullptr;
    platform::TQuery* Q_Empresa = nullptr;
    platform::TDataSource* DS_Empresa = nullptr;
    platform::TQuery* Q_RelatorioShippingDetails = nullptr;
    platform::TDataSource* DS_RelatorioShippingDetails = nullptr;
    platform::TppDBPipeline* ppDBPipeline1 = nullptr;
    platform::TppReport* RB_Relatorio = nullptr;
    // Elements of the report that the form sets before each generation.
    platform::TppLabel* ppNomeUsuario = nullptr;
    platform::TppImage* ppImage1 = nullptr;

    // Handlers.
    void FormShow(QObject* Sender) override;
    void B_ImprimeClick(QObject* Sender) override;
    virtual void edInvoiceKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    virtual void b_InvoiceClick(QObject* Sender);
    virtual void RB_RelatorioBeforePrint(QObject* Sender);

    // The steps of a run up to the report, without messages: checks the invoice number, finds
    // the invoice of the current company and opens the report query on it. Database errors
    // propagate.
    TShippingCheck OpenReportData();
    // Makes the company with that code the current one, when the list offers it.
    bool SelectCompany(double code);
    // Generates the report of the open report query into a PDF file, with no window.
    void WritePdf(const QString& fileName);

  private:
    // The company the commands use: the current row of Q_Empresa, as text.
    QString CurrentCompanyText() const;
    void BuildControls();
    void BuildQueries();
};

}  // namespace kavro::reports
