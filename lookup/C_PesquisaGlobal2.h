// The older sibling of the lookup dialog: it wraps a caller's query and filters it with the same
// one-condition search, but searches with its own button in the search bar, offers "Contendo"
// first, lists and shows a ROWID column like any other and stays open whatever a search finds.
//
// The library keeps one instance, F_PesquisaGlobal2, made at load and freed by LibExit. Between
// calls it keeps the search text, the case mode and the hidden lists of pgSingle calls; each call
// builds the statement, the column list and both choices anew.
#pragma once

#include <QString>

#include "lookup/C_PesquisaGlobal5.h"
#include "platform/db/variant.h"
#include "platform/ui/form.h"

class QComboBox;
class QRadioButton;
class QWidget;

namespace kavro::platform {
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

class TF_PesquisaGlobal2 : public platform::TForm {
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

    // The condition after the column expression; the value always enters as a string literal.
    QString Predicado(const QString& operador, const QString& valor) const;

    // Handlers.
    void B_OKClick(QObject* Sender);
    void B_CancelaClick(QObject* Sender);
    void DBGrid1DblClick(QObject* Sender);
    void B_PesquisaClick(QObject* Sender);
    void DBGrid1TitleClick(const platform::TColumn& Column);
    void DBGrid1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void Pesquisar1Click(QObject* Sender);
    void OK1Click(QObject* Sender);
    void Cancela1Click(QObject* Sender);
    void Localizar1Click(QObject* Sender);
    void Word_SearchKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void FormShow(QObject* Sender) override;

    // The operators of ComboBox2, in its order.
    static QStringList Operators();

    // Components.
    platform::TPanel* Panel_ToolBar = nullptr;
    QWidget* ToolBar2 = nullptr;
    platform::TSpeedButton* B_OK = nullptr;
    platform::TSpeedButton* B_Cancela = nullptr;
    platform::TSpeedButton* B_Tabela = nullptr;
    platform::TPanel* Panel1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    platform::TEdit* Word_Search = nullptr;
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;
    platform::TSpeedButton* B_Pesquisa = nullptr;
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
    void BuildSearchBar();
    void BuildMenus();
    void BindHandlers();
};

// The library's one dialog of this kind; made at load, freed by LibExit.
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;

}  // namespace kavro::lookup
