// The accounting inconsistencies report: lists what the host database recorded for an error of
// its on-line accounting, in a grid with a row count and as a printed report. The error dialog
// creates it, shows it when there is something to list, and releases it. It keeps the base
// form's exit button, Esc and Enter rule.
#pragma once

#include <QPointer>
#include <QString>
#include <exception>

#include "forms/C_Single_Form5.h"

namespace kavro::platform {
class TcxGridDBColumn;
class TcxGridDBTableView;
class TDataSource;
class TppDBPipeline;
class TppReport;
class TQuery;
class TSpeedButton;
}  // namespace kavro::platform

namespace kavro::errors {

class TF_ProcessarContabilizacaoInconsistencia : public forms::TF_Single_Form5 {
    Q_OBJECT

  public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* owner);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    // The printed header's company and period lines, computed once at creation.
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    QFrame* ToolButton1;
    platform::TSpeedButton* B_Imprime;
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
    // Prints the report on the printer chosen in the print dialog.
    virtual void B_ImprimeClick(QObject* Sender);
    virtual void RelatorioBeforePrint(QObject* Sender);

    // Raises the failure of FormCreate, if there was one.
    void RaiseCreationFailure() const;

  private:
    std::exception_ptr creationFailure_;
};

// The form of the accounting case being shown; made anew for every accounting error.
extern QPointer<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;

}  // namespace kavro::errors
