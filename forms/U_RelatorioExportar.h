// TF_RelatorioExportar: the dialog of the report export. The user picks the format (Excel or
// PDF) and the file, and "&Salvar" writes the caller's query to a workbook or its report to a PDF
// file through a hidden print base form; the dialog stays open until "&Sair" or Esc.
#pragma once

#include <QPointer>

#include "forms/C_Consult_Form5.h"

class QComboBox;

namespace kavro::platform {
class TDataSet;
class TEdit;
class TLabel;
class TppReport;
class TSaveDialog;
class TSpeedButton;
}  // namespace kavro::platform

namespace kavro::forms {

class TF_Print_Form5;

class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT

  public:
    explicit TF_RelatorioExportar(QWidget* owner);
    ~TF_RelatorioExportar() override;

    platform::TLabel* Label1 = nullptr;
    // Items "Excel" (0) and "PDF" (1).
    QComboBox* cxComboFormaExportar = nullptr;
    platform::TLabel* Label11 = nullptr;
    platform::TEdit* caminho = nullptr;
    platform::TSpeedButton* b_arquivo = nullptr;
    platform::TSaveDialog* SaveDialog1 = nullptr;

    // Set by the caller before the dialog is shown.
    platform::TDataSet* Q_Registro = nullptr;
    platform::TppReport* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;  // handed in; the dialog's exports do not use it

    // Makes the hidden print base form the exports run on.
    void FormCreate(QObject* Sender) override;
    // Selects "Excel".
    void FormShow(QObject* Sender) override;
    // Releases the hidden print base form.
    void FormDestroy(QObject* Sender) override;
    // Asks for the file with the save dialog ("xlsx" added to a name without extension).
    virtual void b_arquivoClick(QObject* Sender);
    // "&Salvar": refuses an empty path, else exports in the chosen format.
    void B_LocalizaClick(QObject* Sender) override;
};

// The dialog while exportar_relatorio shows it.
extern QPointer<TF_RelatorioExportar> F_RelatorioExportar;
// The hidden print base form of the open export dialog.
extern QPointer<TF_Print_Form5> F_Print_Form5;

}  // namespace kavro::forms
