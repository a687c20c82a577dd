// The base form of every form that prints a report: a small fixed dialog with the white tool-bar
// strip ("&Visualiza", "&Imprime", "&Sair"), where the user fills in the report's parameters.
//
// The base prints nothing itself: the report, its queries and the preview and print handlers
// belong to the descendant, which binds its handlers to B_Visualiza and B_Imprime in its
// constructor. At creation the base saves those handlers and puts a guard in their place: the
// focused control loses the focus first (its exit handling runs), and a click made while a
// preview or print of this form is still running is dropped silently.
#pragma once

#include <QChar>
#include <QObject>
#include <QString>

#include "platform/automation/ole_object.h"

#include "platform/ui/events.h"
#include "platform/ui/form.h"

namespace kavro::platform {
class TLabel;
class TPanel;
class TPrintDialog;
class TSpeedButton;
class TsiLang;
class TDataSet;
class TppReport;
class TXLSReadWriteII5;
}  // namespace kavro::platform

class QFrame;

namespace kavro::forms {

class TF_Print_Form5 : public platform::TForm {
    Q_OBJECT

  public:
    explicit TF_Print_Form5(QWidget* owner);
    ~TF_Print_Form5() override;

    // Tool-bar strip.
    platform::TPanel* Panel_ToolBar = nullptr;
    platform::TPanel* Panel_TopToolBar = nullptr;
    platform::TPanel* ToolBar1 = nullptr;
    QFrame* Bevel_Panel = nullptr;
    platform::TSpeedButton* B_Visualiza = nullptr;
    platform::TSpeedButton* B_Imprime = nullptr;
    platform::TSpeedButton* B_Exportar = nullptr;
    platform::TSpeedButton* B_Envia = nullptr;
    platform::TSpeedButton* B_Sair = nullptr;
    QFrame* ToolButton1 = nullptr;

    platform::TPrintDialog* PrintDialog1 = nullptr;
    // Switches the tool-bar captions and hints (and the caption of a form of this very class)
    // with the library's language.
    platform::TsiLang* siLang_F_Print_Form5 = nullptr;

    // Handlers. FormShow, B_VisualizaClick and B_ImprimeClick do nothing here; descendants call
    // the base's first.
    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormKeyPress(QObject* Sender, QChar& Key) override;
    virtual void B_VisualizaClick(QObject* Sender);
    virtual void B_ImprimeClick(QObject* Sender);
    virtual void B_SairClick(QObject* Sender);
    // Offered to descendants' tool buttons: closes the form.
    virtual void ToolButton6Click(QObject* Sender);
    // Offered to descendants: shows the print dialog; its outcome is not read.
    virtual void B_ConfiguraClick(QObject* Sender);

    // Shows `Report` in a preview window owned by the application (F_Preview) and waits until the
    // user closes it; the window is released then, also when the preview fails. The report's
    // device setting is left as it is. `Sender` (who asked) is not read.
    void Preview(QObject* Sender, platform::TppReport* Report);

    // True while a preview or print handler of this form runs.
    bool BotaoClicado() const { return BotaoClicado_; }

    // Report export (forms/C_Print_Form5_export.cpp). XLS is the spreadsheet component of the
    // Excel export; it keeps the sheets appended by earlier exports of this form.
    platform::TXLSReadWriteII5* XLS = nullptr;
    // Shows the export dialog (TF_RelatorioExportar) modally for the query and the report, then
    // releases it.
    void exportar_relatorio(platform::TDataSet* Q_Registro, platform::TppReport* ppRelatorio,
                            int NumeroTotalColunas);
    // Writes the query to an Excel workbook at `caminho` through XLS and offers to open it;
    // every failure ends in one information box.
    void exportar_excel2(platform::TDataSet* Q_Registro, const QString& caminho);
    // Prints the report to the PDF file `caminho`, asking first when the file exists.
    void exportar_pdf(platform::TppReport* ppRelatorio, const QString& caminho);
    // Writes the first NumeroTotalColunas fields of the query (0: all) through Excel automation
    // and saves the workbook at `caminho`, asking first when the file exists.
    void exportar_excel(platform::TDataSet* Q_Registro, const QString& caminho,
                        int NumeroTotalColunas);

  protected:
    // The tool-bar strip spans the form's width, also on a descendant's wider form.
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Opens a spreadsheet for viewing: in Excel, else in the office suite, else a warning.
    void abrir_planilha(const QString& fileName);
    void abrir_excel(const QString& fileName);
    void abrir_openoffice(const QString& fileName);
    // Automation objects of the viewing step; they stay set while the form lives.
    platform::TOleVariant ExcelApp;
    platform::TOleVariant OpenOffice;
    platform::TOleVariant OpenDesktop;
    platform::TOleVariant DocOpenOffice;

    void executar_visualiza(QObject* Sender);
    void executar_imprime(QObject* Sender);
    void RunGuarded(const platform::TNotifyEvent& handler, QObject* Sender);
    void BuildToolBar();
    void BuildTranslations();

    bool BotaoClicado_ = false;
    platform::TNotifyEvent EventoVisualizaFilho;
    platform::TNotifyEvent EventoImprimeFilho;
};

}  // namespace kavro::forms
