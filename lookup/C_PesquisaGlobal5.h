// The lookup dialog: shows the rows of any query a caller hands it, lets the user narrow them with
// one condition on a chosen column and order them by a clicked column title, and gives back one
// column's value of the row the user picks, or Null when the user picks nothing.
//
// The library keeps one instance, F_PesquisaGlobal5, made at load and freed by LibExit; every call
// reuses it. Between calls it keeps the search text, the case mode and its size and position;
// each call builds the statement, the column list and the search bar anew.
#pragma once

#include <QString>

#include "lookup/marked_statement.h"
#include "platform/db/variant.h"
#include "platform/ui/form.h"

class QComboBox;
class QRadioButton;
class QWidget;

namespace kavro::platform {
class TDataSet;
class TDataSource;
class TDBGrid;
class TEdit;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQuery;
class TSpeedButton;
struct TColumn;
}  // namespace kavro::platform

namespace kavro::lookup {

// The dialog's mode for one call: pick only, or with the search bar.
enum class pgStyle { pgSingle = 0, pgWordSearch = 1 };
using enum pgStyle;

class TF_PesquisaGlobal5 : public platform::TForm {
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

    // The condition that follows the column expression in the filter line, for an operator of
    // ComboBox2 and a search value: the value, trimmed, always enters as a string literal.
    QString Predicado(const QString& operador, const QString& valor) const;

    // Handlers.
    void B_OKClick(QObject* Sender);
    void B_CancelaClick(QObject* Sender);
    void DBGrid1DblClick(QObject* Sender);
    void B_LocalizaClick(QObject* Sender);
    void DBGrid1TitleClick(const platform::TColumn& Column);
    void Pesquisar1Click(QObject* Sender);
    void OK1Click(QObject* Sender);
    void Cancela1Click(QObject* Sender);
    void Localizar1Click(QObject* Sender);
    void Word_SearchChange(QObject* Sender);
    void Word_SearchKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void FormShow(QObject* Sender) override;
    void QueryAfterOpen(platform::TDataSet* DataSet);

    // Components.
    platform::TPanel* Panel_ToolBar = nullptr;
    QWidget* ToolBar2 = nullptr;
    platform::TSpeedButton* B_OK = nullptr;
    platform::TSpeedButton* B_Cancela = nullptr;
    platform::TSpeedButton* B_Localiza = nullptr;
    platform::TSpeedButton* B_Tabela = nullptr;
    platform::TPanel* Panel1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    platform::TEdit* Word_Search = nullptr;
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;
    platform::TDBGrid* DBGrid1 = nullptr;
    platform::TDataSource* DataSource1 = nullptr;
    platform::TQuery* Query = nullptr;
    platform::TPopupMenu* PopupMenu1 = nullptr;
    platform::TMenuItem* Pesquisar1 = nullptr;
    platform::TMenuItem* OK1 = nullptr;
    platform::TMenuItem* Cancela1 = nullptr;
    platform::TPopupMenu* PopupMenu2 = nullptr;
    platform::TMenuItem* Localizar1 = nullptr;

  private:
    void BuildToolBar();
    void BuildSearchBar();
    void BuildMenus();
    void BindHandlers();
    // Fills the search bar for a pgWordSearch call.
    void PrepareSearch(int DefaultField, int DefaultOperator);
    // Reopens Query with a changed statement, under the hourglass.
    void Reopen();
};

// The library's one lookup dialog of this kind; made at load, freed by LibExit.
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;

}  // namespace kavro::lookup
