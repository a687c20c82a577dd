// The accounting inconsistencies report: lists what the host database recorded for an error of
// its on-line accounting, in a grid with a row count and as a printed report. The error dialog
// creates it, shows it when there is something to list, and releases it.
#pragma once

#include <QPointer>
#include <QString>
#include <exception>

#include "platform/ui/form.h"

namespace kavro::platform {
class TcxGridDBColumn;
class TcxGridDBTableView;
class TDataSource;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TppDBPipeline;
class TppReport;
class TQuery;
class TSpeedButton;
class TToolBarStrip;
}  // namespace kavro::platform

namespace kavro::errors {

class TF_ProcessarContabilizacaoInconsistencia : public platform::TForm {
    Q_OBJECT

  public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* owner);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    // The printed header's company and period lines, computed once at creation.
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    platform::TToolBarStrip* Panel_ToolBar;
    platform::TPanel* ToolBar1;
    platform::TSpeedButton* B_Sair;
    platform::TSpeedButton* B_Imprime;
    platform::TPopupMenu* PopupMenu3;
    platform::TMenuItem* Sair1;
    QWidget* cxGrid1;
    platform::TcxGridDBTableView* cxGrid1DBTableView1;
    platform::TcxGridDBColumn* cxGrid1DBTableView1CODIGO_EMPRESA;
    platform::TcxGridDBColumn* cxGrid1DBTableView1DATA;
    platform::TcxGridDBColumn* cxGrid1DBTableView1CHAVE;
    platform::TcxGridDBColumn* cxGrid1DBTableView1ESPECIE;
    platform::TcxGridDBColumn* cxGrid1DBTableView1DOCUMENTO;
    platform::TcxGridDBColumn* cxGrid1DBTableView1DESCRICAO;
    platform::TQuery* Q_Inconsistencia;
    platform::TDataSource* DS_Inconsistencia;
    platform::TppReport* Relatorio;
    platform::TppDBPipeline* Q_Relatorio;

    // Opens the list and fills the header lines. A failure is kept for the creator (see
    // RaiseCreationFailure) rather than shown, so that the error dialog cleans up after it.
    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    virtual void B_SairClick(QObject* Sender);
    virtual void Sair1Click(QObject* Sender);
    // Prints the report on the printer chosen in the print dialog.
    virtual void B_ImprimeClick(QObject* Sender);
    virtual void RelatorioBeforePrint(QObject* Sender);

    // Raises the failure of FormCreate, if there was one.
    void RaiseCreationFailure() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    std::exception_ptr creationFailure_;
};

// The form of the accounting case being shown; made anew for every accounting error.
extern QPointer<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;

}  // namespace kavro::errors
