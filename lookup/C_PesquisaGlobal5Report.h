// The lookup dialog grown for report filters: it shows a caller's query in the grid kit's table
// view, can let the user tick several rows, can narrow the rows to active or inactive records by
// a flag column, and gives back texts. The caller fills parametrosPesquisa and calls Open, which
// returns the list or none when the user does not confirm.
//
// The library keeps one instance, F_PesquisaGlobal5Report, made at load and freed by LibExit.
// Between calls it keeps the search text, the case mode and the situation boxes; the parameters
// go back to their defaults after every use, and the ticks go with the rows at the end of a call.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "lookup/C_PesquisaGlobal5.h"
#include "lookup/lookup_form.h"
#include "platform/db/variant.h"

class QCheckBox;

namespace kavro::platform {
class TDataSet;
class TDBTableView;
struct TCellColors;
struct TCustomDrawCell;
}  // namespace kavro::platform

namespace kavro::lookup {

// What the caller asks of one use of the dialog.
struct TParametrosPesquisa {
    QString Sql;
    // With multiple selection: position (from 0, over the result's columns) of the column
    // returned for each ticked row.
    platform::Variant ResultField = 1;
    // Position (from 1) of the search column chosen on opening, in the final search list.
    platform::Variant DefaultField = 2;
    // Position (from 1) of the operator chosen on opening (3 is "Contendo").
    platform::Variant DefaultOperator = 3;
    // The active-flag column, in capitals; empty: none unless the query mentions ATIVO.
    QString nomeCampoAtivo;
    pgStyle Style = pgWordSearch;  // not read by the dialog
    bool utilizaMultiplasSelecao = false;
    // Hides the two situation boxes; the filter then stays on active rows.
    bool EscondeCheckAtivoInativo = false;
};

class TF_PesquisaGlobal5Report : public TWordSearchForm {
    Q_OBJECT

  public:
    explicit TF_PesquisaGlobal5Report(QWidget* owner);
    ~TF_PesquisaGlobal5Report() override;

    TParametrosPesquisa parametrosPesquisa;

    // Shows the dialog for parametrosPesquisa. Returns the list built on confirmation, or none
    // when the user does not confirm. Never raises: a failure resets the parameters and gives
    // what was built so far (usually none).
    std::optional<QStringList> Open();
    void LimpaParametros();
    // Closes Query, writes the fixed lines of the statement from Sql and opens it.
    void PreparaConsulta();

    // The situation filter's message when neither box is ticked.
    static QString SituationMessage();

    // Handlers (OK, Cancela, the search bar's keys and commands: TWordSearchForm).
    void B_LocalizaClick(QObject* Sender);
    void chkAtivosClick(QObject* Sender);
    void chkInativosClick(QObject* Sender);
    void cxGrid1DBTableView1DblClick(QObject* Sender);
    void b_SelecionarTodosClick(QObject* Sender);
    void b_DesmarcarTodosClick(QObject* Sender);
    void b_InverterSelecaoClick(QObject* Sender);
    void cxGrid1DBTableView1CustomDrawCell(const platform::TCustomDrawCell& Cell,
                                           platform::TCellColors& Colors) const;
    void Word_SearchChange(QObject* Sender);
    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, platform::TCloseAction& Action) override;
    void QueryAfterOpen(platform::TDataSet* DataSet);

    // Components (the frame's and the search bar's: TLookupForm, TWordSearchForm).
    platform::TSpeedButton* B_Localiza = nullptr;
    platform::TPanel* Panel3 = nullptr;
    platform::TPanel* Panel5 = nullptr;
    platform::TPanel* pnlAtivo = nullptr;
    QCheckBox* chkAtivos = nullptr;
    QCheckBox* chkInativos = nullptr;
    platform::TDBTableView* cxGrid1DBTableView1 = nullptr;
    platform::TPanel* pnlMultiplasSelecao = nullptr;
    platform::TSpeedButton* b_SelecionarTodos = nullptr;
    platform::TSpeedButton* b_DesmarcarTodos = nullptr;
    platform::TSpeedButton* b_InverterSelecao = nullptr;

  protected:
    void Search(QObject* Sender) override { B_LocalizaClick(Sender); }

  private:
    enum class TSelection { Tick, Untick, Invert };

    void BuildSearchBar();
    void BuildSelectionBar();
    void BindHandlers();
    void PrepareColumns();
    QStringList StatementLines() const;
    bool SituationShown() const;
    void SetSelection(TSelection selection);
    void ApplySelection(TSelection selection, int row);
    // Opens Query with `lines`; a selection command of the previous rows does not carry over.
    void OpenQuery(const QStringList& lines);
    // The list of a confirmation (appends to `list`, so a failure leaves what was built).
    void BuildList(QStringList& list);

    int activeField_ = -1;  // field the situation colours read, -1 without one
    // The last selection command's effect on rows not read yet, applied as they are read.
    std::optional<TSelection> pendingSelection_;
    bool activeEntryRemoved_ = false;
};

// The library's one dialog of this kind; made at load, freed by LibExit.
extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;

}  // namespace kavro::lookup
