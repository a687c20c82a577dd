// The oldest lookup dialog: the caller prepares the dialog's query itself (statement and
// parameter values), optionally with a parameter "WordSearch" that the search bar fills with a
// LIKE pattern, and reads every column of the chosen row after a confirmation. A click on a
// column title orders the rows by that column, alternating ascending and descending.
//
// The library keeps one instance, F_PesquisaGlobal, made at load and freed by LibExit. Between
// calls it keeps the caller's statement as last ordered, Results of the last confirmation and the
// pattern mode; the search text is emptied at every showing.
#pragma once

#include <QString>
#include <vector>

#include "lookup/lookup_form.h"
#include "platform/db/variant.h"

class QLabel;
class QRadioButton;

namespace kavro::platform {
struct TColumn;
}  // namespace kavro::platform

namespace kavro::lookup {

class TF_PesquisaGlobal : public TLookupForm {
    Q_OBJECT

  public:
    // The name of the parameter that receives the search pattern.
    static QString WordSearchParam() { return QStringLiteral("WordSearch"); }

    explicit TF_PesquisaGlobal(QWidget* owner);
    ~TF_PesquisaGlobal() override;

    // Every column's value of the row chosen at the last confirmation, in result order.
    std::vector<platform::Variant> Results;
    // Position (from 1) of the column whose value Open returns.
    int ResultField = 1;
    // Whether the search bar is offered; the statement then has the parameter WordSearch.
    bool WordSearch = false;

    // Shows the dialog over the caller's Query. On confirmation fills Results and returns column
    // ResultField of the current row (Null when the result is empty); otherwise returns Null and
    // leaves Results as they were. Query is closed in both cases.
    platform::Variant Open();
    // Element `index` (from 1) of Results; raises std::out_of_range naming the position and the
    // number of values when there is no such element.
    platform::Variant GetResults(int index) const;

    // Handlers (OK and Cancela: TLookupForm).
    void B_PesquisaClick(QObject* Sender);
    void DBGrid1DblClick(QObject* Sender);
    void DBGrid1TitleClick(const platform::TColumn& Column);
    void Pesquisar1Click(QObject* Sender);
    void Pesquisar2Click(QObject* Sender);
    void FormShow(QObject* Sender) override;

    // The pattern the search parameter gets from the text and the selected mode.
    QString SearchPattern() const;

    // Components (the frame's: TLookupForm).
    QLabel* Label1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    platform::TEdit* Word_Search = nullptr;
    platform::TSpeedButton* B_Pesquisa = nullptr;
    platform::TDBGrid* DBGrid1 = nullptr;
    platform::TMenuItem* Pesquisar2 = nullptr;

  private:
    void BuildSearchBar();
    void BindHandlers();
    void SetSearchParam();
};

// The library's one dialog of this kind; made at load, freed by LibExit.
extern TF_PesquisaGlobal* F_PesquisaGlobal;

}  // namespace kavro::lookup
