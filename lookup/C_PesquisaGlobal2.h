// The older sibling of the lookup dialog: it wraps a caller's query and filters it with the same
// one-condition search, but searches with its own button in the search bar, offers "Contendo"
// first, lists and shows a ROWID column like any other and stays open whatever a search finds.
//
// The library keeps one instance, F_PesquisaGlobal2, made at load and freed by LibExit. Between
// calls it keeps the search text, the case mode and the hidden lists of pgSingle calls; each call
// builds the statement, the column list and both choices anew.
#pragma once

#include <QString>
#include <QStringList>

#include "lookup/C_PesquisaGlobal5.h"
#include "lookup/lookup_form.h"
#include "platform/db/variant.h"

namespace kavro::platform {
struct TColumn;
}  // namespace kavro::platform

namespace kavro::lookup {

class TF_PesquisaGlobal2 : public TWordSearchForm {
    Q_OBJECT

  public:
    explicit TF_PesquisaGlobal2(QWidget* owner);
    ~TF_PesquisaGlobal2() override;

    // Shows the rows of `SQL` and returns the value of column `ResultField` (from 1, over all
    // columns) of the row current when the user confirms; Null otherwise. `DefaultField` and
    // `DefaultOperator` (from 1) choose the search column and operator in pgWordSearch mode. A
    // query that fails to open raises before the dialog is shown.
    platform::Variant Open(const QString& SQL, int ResultField, int DefaultField,
                           int DefaultOperator, pgStyle Style);

    // Handlers (OK, Cancela, the search bar's keys and commands: TWordSearchForm).
    void DBGrid1DblClick(QObject* Sender);
    void B_PesquisaClick(QObject* Sender);
    void DBGrid1TitleClick(const platform::TColumn& Column);
    void DBGrid1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void FormShow(QObject* Sender) override;

    // The operators of ComboBox2, in its order.
    static QStringList Operators();

    // Components (the frame's and the search bar's: TLookupForm, TWordSearchForm).
    platform::TSpeedButton* B_Pesquisa = nullptr;
    platform::TDBGrid* DBGrid1 = nullptr;

  protected:
    void Search(QObject* Sender) override;

  private:
    void BuildSearchBar();
    void BindHandlers();
};

// The library's one dialog of this kind; made at load, freed by LibExit.
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;

}  // namespace kavro::lookup
