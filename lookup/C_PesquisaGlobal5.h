// The lookup dialog: shows the rows of any query a caller hands it, lets the user narrow them with
// one condition on a chosen column and order them by a clicked column title, and gives back one
// column's value of the row the user picks, or Null when the user picks nothing.
//
// The library keeps one instance, F_PesquisaGlobal5, made at load and freed by LibExit; every call
// reuses it. Between calls it keeps the search text, the case mode and its size and position;
// each call builds the statement, the column list and the search bar anew.
#pragma once

#include <QString>

#include "lookup/lookup_form.h"
#include "lookup/marked_statement.h"
#include "platform/db/variant.h"

namespace kavro::platform {
class TDataSet;
struct TColumn;
}  // namespace kavro::platform

namespace kavro::lookup {

// The dialog's mode for one call: pick only, or with the search bar.
enum class pgStyle { pgSingle = 0, pgWordSearch = 1 };
using enum pgStyle;

class TF_PesquisaGlobal5 : public TWordSearchForm {
    Q_OBJECT

  public:
    // The comment lines that open the filter and the ordering sections of the statement.
    static QString WhereMarker() { return lookup::WhereMarker(); }
    static QString OrderByMarker() { return lookup::OrderByMarker(); }

    explicit TF_PesquisaGlobal5(QWidget* owner);
    ~TF_PesquisaGlobal5() override;

    // Shows the rows of `SQL` (usable as an inline view) and returns the value of column
    // `ResultField` (from 1, over all columns, ROWID included) of the row current when the user
    // confirms; Null when the user cancels or confirms an empty result. `DefaultField` and
    // `DefaultOperator` (from 1) choose the search column and operator in pgWordSearch mode;
    // `OrderField`, when not empty, names the column the rows are first ordered by. A query that
    // fails to open raises before the dialog is shown.
    platform::Variant Open(const QString& SQL, int ResultField, int DefaultField,
                           int DefaultOperator, pgStyle Style, const QString& OrderField);

    // Handlers (OK, Cancela, the search bar's keys and commands: TWordSearchForm).
    void DBGrid1DblClick(QObject* Sender);
    void B_LocalizaClick(QObject* Sender);
    void DBGrid1TitleClick(const platform::TColumn& Column);
    void Word_SearchChange(QObject* Sender);
    void FormShow(QObject* Sender) override;
    void QueryAfterOpen(platform::TDataSet* DataSet);

    // Components (the frame's and the search bar's: TLookupForm, TWordSearchForm).
    platform::TSpeedButton* B_Localiza = nullptr;
    platform::TDBGrid* DBGrid1 = nullptr;

  protected:
    void Search(QObject* Sender) override { B_LocalizaClick(Sender); }

  private:
    void BuildSearchBar();
    void BindHandlers();
    // Fills the search bar for a pgWordSearch call.
    void PrepareSearch(int DefaultField, int DefaultOperator);
};

// The library's one lookup dialog of this kind; made at load, freed by LibExit.
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;

}  // namespace kavro::lookup
