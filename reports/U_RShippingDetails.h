// The request form of the Shipping Details report of an export invoice: the user picks a company
// (among those the database lets the user see) and an invoice of that company, typed or chosen in
// the lookup dialog, and previews or prints the report. The request it owns checks the input,
// finds the invoice's key and runs the report query; the form shows the messages and hands the
// report to the preview window or the printer.
#pragma once

#include <QString>

#include "forms/C_Print_Form5.h"
#include "reports/shipping_details_request.h"

namespace kavro::platform {
class TDBLookupComboBox;
class TEdit;
class TLabel;
class TSpeedButton;
}  // namespace kavro::platform

namespace kavro::reports {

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
    // The report's request: its queries, data sources, pipeline and report (Q_Empresa,
    // RB_Relatorio, ...) are the form's components of those names.
    TShippingDetailsRequest* Request = nullptr;

    // Handlers.
    void FormShow(QObject* Sender) override;
    void B_ImprimeClick(QObject* Sender) override;
    virtual void edInvoiceKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    virtual void b_InvoiceClick(QObject* Sender);
    virtual void RB_RelatorioBeforePrint(QObject* Sender);

    // Makes the company with that code the one the list shows and the commands use, when the
    // list offers it.
    bool SelectCompany(double code);

  private:
    void BuildControls();
};

}  // namespace kavro::reports
