// The frame every lookup dialog is built on: the white strip with "&OK" and "&Cancela" (and the
// hidden "&Tabela"), the bar above the grid (Panel1), the grid taking the rest over the query on
// the database alias, and the dialog's context menu with the search command (F3), OK (Enter) and
// Cancela (Esc). A dialog fills the bar, makes its grid and binds its own commands.
//
// TWordSearchForm adds the search bar of the dialogs that filter by one condition on a chosen
// column: the column and operator lists, the search text, the case mode, and Enter in the search
// text starting the search.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/ui/form.h"
#include "platform/ui/glyphs.h"

class QComboBox;
class QRadioButton;

namespace kavro::platform {
class TDataSource;
class TDBGrid;
class TEdit;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQuery;
class TSpeedButton;
class TToolBarStrip;
}  // namespace kavro::platform

namespace kavro::lookup {

class TLookupForm : public platform::TForm {
    Q_OBJECT

  public:
    ~TLookupForm() override;

    // Handlers every lookup dialog has: OK and Enter confirm, Cancela and Esc cancel.
    void B_OKClick(QObject* Sender);
    void B_CancelaClick(QObject* Sender);
    void OK1Click(QObject* Sender);
    void Cancela1Click(QObject* Sender);

    // Components.
    platform::TPanel* Panel_ToolBar = nullptr;
    QWidget* ToolBar2 = nullptr;
    platform::TSpeedButton* B_OK = nullptr;
    platform::TSpeedButton* B_Cancela = nullptr;
    platform::TSpeedButton* B_Tabela = nullptr;
    platform::TPanel* Panel1 = nullptr;
    platform::TDataSource* DataSource1 = nullptr;
    platform::TQuery* Query = nullptr;
    platform::TPopupMenu* PopupMenu1 = nullptr;
    platform::TMenuItem* Pesquisar1 = nullptr;
    platform::TMenuItem* OK1 = nullptr;
    platform::TMenuItem* Cancela1 = nullptr;
    platform::TPopupMenu* PopupMenu2 = nullptr;

  protected:
    // How a dialog's strip looks: the size of OK and Cancela (invalid: sized to the caption),
    // whether they carry their pictures, and whether a divider follows them.
    struct StripLook {
        QSize buttonSize;
        bool pictures = false;
        bool divider = false;
    };

    // Makes the strip, Panel1 (`barHeight` pixels high) and the query with its data source.
    TLookupForm(QWidget* owner, const QString& name, QSize size, StripLook look, int barHeight);

    platform::TToolBarStrip& Strip() const { return *strip_; }
    // Adds the hidden "&Tabela", which does nothing, after the strip's other buttons.
    void AddTabela(std::optional<platform::TGlyph> glyph = std::nullopt);

    // Puts the strip, Panel1, `grid` (taking the rest) and `foot` in one column, binds the grid
    // to the query and makes PopupMenu1 on the dialog and the grid: `searchCaption` (F3), a
    // separator, "OK" (Enter), "Cancela" (Esc). PopupMenu2 is made empty.
    void Frame(platform::TDBGrid* grid, const QString& searchCaption, QWidget* foot = nullptr);
    // PopupMenu2's item: Enter while the focus is in `control` or inside it.
    platform::TMenuItem* AddBarCommand(const QString& name, const QString& caption,
                                       QWidget& control);

    platform::TDBGrid* Grid() const { return grid_; }

  private:
    platform::TToolBarStrip* strip_ = nullptr;
    platform::TDBGrid* grid_ = nullptr;
};

class TWordSearchForm : public TLookupForm {
    Q_OBJECT

  public:
    // The condition after the column expression, for an operator of ComboBox2 and a search value:
    // the value, trimmed, always enters as a string literal.
    QString Predicado(const QString& operador, const QString& valor) const;

    // Handlers: Enter in the search text and F3 search; Localizar1 (Enter in the search bar)
    // searches and then gives the grid the focus, whatever the search found.
    void Word_SearchKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void Pesquisar1Click(QObject* Sender);
    void Localizar1Click(QObject* Sender);

    // Components.
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    platform::TEdit* Word_Search = nullptr;
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;
    platform::TMenuItem* Localizar1 = nullptr;

  protected:
    using TLookupForm::TLookupForm;

    // The dialog's search command.
    virtual void Search(QObject* Sender) = 0;

    // Makes ComboBox1, ComboBox2 (with `operators`) and Word_Search in `parent`, in this order.
    void MakeSearchFields(QWidget* parent, const QStringList& operators);
    // Makes the three case-mode radio buttons in `parent`, capitals selected.
    void MakeCaseRadios(QWidget* parent);
    // Frame() with `searchCaption` on Pesquisar1, and Localizar1 (`localizarCaption`, Enter) on
    // `barControl`; both run the search.
    void FrameSearch(platform::TDBGrid* grid, const QString& searchCaption,
                     const QString& localizarCaption, QWidget& barControl, QWidget* foot = nullptr);

    // The filter line for the chosen column, operator, text and case mode.
    QString SearchFilterLine() const;
};

}  // namespace kavro::lookup
