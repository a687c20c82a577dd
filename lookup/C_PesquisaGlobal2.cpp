#include "lookup/C_PesquisaGlobal2.h"

#include <QComboBox>
#include <QGridLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "lookup/dialog_parts.h"
#include "lookup/marked_statement.h"
#include "lookup/search_text.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/buttons.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/edit.h"
#include "platform/ui/glyphs.h"
#include "platform/ui/panel.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/screen.h"
#include "platform/ui/tool_bar.h"

namespace kavro::lookup {

using namespace kavro::platform;

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

namespace {

constexpr int kSearchBarHeight = 51;
constexpr int kToolButtonWidth = 76;

}  // namespace

QStringList TF_PesquisaGlobal2::Operators() {
    // "Contendo" first: DefaultOperator 1 starts on it.
    QStringList operators = SearchOperators();
    operators.removeOne(QStringLiteral("Contendo"));
    operators.prepend(QStringLiteral("Contendo"));
    return operators;
}

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* owner) : TForm(owner) {
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    SetCaption(QStringLiteral("Pesquisa "));
    resize(705, 440);
    // Where the user left it (the first time, centred on the window that opens it).
    SetPosition(TPosition::poDesigned);

    auto* strip = new TToolBarStrip(this, QStringLiteral("ToolBar2"), TToolBarStrip::Frame::None);
    Panel_ToolBar = strip;
    ToolBar2 = strip->Row();
    const QSize buttonSize(kToolButtonWidth, TToolBarStrip::kHeight);
    B_OK = strip->AddButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), QString(),
                            TGlyph::Confirm, buttonSize);
    B_Cancela = strip->AddButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QString(),
                                 TGlyph::Cancel, buttonSize);
    strip->AddDivider(QStringLiteral("ToolButton1"), 8);
    B_Tabela = strip->AddButton(QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"), QString());
    B_Tabela->setVisible(false);

    BuildSearchBar();
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel_ToolBar);
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);

    Query = new TQuery(this);
    Query->setObjectName(QStringLiteral("Query"));
    Query->SetDatabaseName(QStringLiteral("Data_Base"));
    DataSource1 = new TDataSource(this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource1->SetDataSet(Query);
    DBGrid1->SetDataSource(DataSource1);

    BuildMenus();
    BindHandlers();
}

TF_PesquisaGlobal2::~TF_PesquisaGlobal2() = default;

void TF_PesquisaGlobal2::BuildSearchBar() {
    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(kSearchBarHeight);
    ComboBox1 = MakeChoiceList(Panel1, QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(2, 3, 145, 21);
    ComboBox2 = MakeChoiceList(Panel1, QStringLiteral("ComboBox2"));
    ComboBox2->setGeometry(150, 3, 81, 21);
    ComboBox2->addItems(Operators());
    Word_Search = new TEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setGeometry(234, 3, 196, 21);

    const CaseRadios radios = MakeCaseRadios(Panel1);
    RadioMaiuscula = radios.upper;
    RadioMinuscula = radios.lower;
    RadioIdentico = radios.asTyped;
    RadioMaiuscula->setGeometry(9, 29, 100, 17);
    RadioMinuscula->setGeometry(110, 29, 105, 17);
    RadioIdentico->setGeometry(216, 29, 90, 17);

    B_Pesquisa = new TSpeedButton(Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->SetCaption(QStringLiteral("&Pesquisar"));
    B_Pesquisa->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    B_Pesquisa->SetGlyph(GlyphIcon(TGlyph::Search));
    B_Pesquisa->setGeometry(350, 27, 81, 21);
}

void TF_PesquisaGlobal2::BuildMenus() {
    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 =
        PopupMenu1->AddItem(QStringLiteral("Pesquisar1"), QStringLiteral("&Pesquisar"), Qt::Key_F3);
    PopupMenu1->AddSeparator();
    OK1 = PopupMenu1->AddItem(QStringLiteral("OK1"), QStringLiteral("OK"), Qt::Key_Return);
    Cancela1 =
        PopupMenu1->AddItem(QStringLiteral("Cancela1"), QStringLiteral("Cancela"), Qt::Key_Escape);
    TPopupMenu::Attach(*this, PopupMenu1);
    TPopupMenu::Attach(*DBGrid1, PopupMenu1);

    // The search bar's menu: Enter in any of its controls searches.
    PopupMenu2 = new TPopupMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = PopupMenu2->AddItem(QStringLiteral("Localizar1"), QStringLiteral("&Localizar"),
                                     Qt::Key_Return);
    TPopupMenu::Attach(*Panel1, PopupMenu2);
}

void TF_PesquisaGlobal2::BindHandlers() {
    B_OK->OnClick = [this](QObject* sender) { B_OKClick(sender); };
    B_Cancela->OnClick = [this](QObject* sender) { B_CancelaClick(sender); };
    B_Pesquisa->OnClick = [this](QObject* sender) { B_PesquisaClick(sender); };
    DBGrid1->OnDblClick = [this](QObject* sender) { DBGrid1DblClick(sender); };
    DBGrid1->OnTitleClick = [this](const TColumn& column) { DBGrid1TitleClick(column); };
    DBGrid1->OnKeyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers shift) {
        DBGrid1KeyDown(sender, key, shift);
    };
    Pesquisar1->OnClick = [this](QObject* sender) { Pesquisar1Click(sender); };
    OK1->OnClick = [this](QObject* sender) { OK1Click(sender); };
    Cancela1->OnClick = [this](QObject* sender) { Cancela1Click(sender); };
    Localizar1->OnClick = [this](QObject* sender) { Localizar1Click(sender); };
    Word_Search->OnKeyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers shift) {
        Word_SearchKeyDown(sender, key, shift);
    };
}

Variant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField,
                                 int DefaultOperator, pgStyle Style) {
    Query->Close();
    Query->SQL().Assign(
        MarkedStatement(QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(")")));
    CloseOnExit closeQuery(*Query);
    Query->Open();

    const bool search = Style == pgWordSearch;
    Panel1->setVisible(search);
    Pesquisar1->setEnabled(search);
    if (search) {
        FillFieldNames(*ComboBox1, *Query);  // a ROWID column is listed like any other
        ChooseEntry(*ComboBox1, DefaultField);
        ChooseEntry(*ComboBox2, DefaultOperator);
    }
    SetTag(search ? 1 : 0);

    if (ShowModal() != TModalResult::mrOk || !Query->Active() || Query->IsEmpty()) {
        return Variant();
    }
    return Query->Fields(ResultField - 1).AsVariant();
}

QString TF_PesquisaGlobal2::Predicado(const QString& operador, const QString& valor) const {
    return SearchCondition(operador, valor);
}

void TF_PesquisaGlobal2::B_OKClick(QObject* Sender) {
    SetModalResult(TModalResult::mrOk);
}

void TF_PesquisaGlobal2::B_CancelaClick(QObject* Sender) {
    SetModalResult(TModalResult::mrCancel);
}

void TF_PesquisaGlobal2::DBGrid1DblClick(QObject* Sender) {
    B_OKClick(Sender);
}

void TF_PesquisaGlobal2::B_PesquisaClick(QObject* Sender) {
    // Whatever the search finds, the dialog stays open: one row is not taken as the choice.
    TCursorGuard hourglass;
    const TCaseMode mode = CaseModeFor(RadioMaiuscula->isChecked(), RadioMinuscula->isChecked());
    Query->SQL().Assign(WithFilter(
        Query->SQL().Lines(),
        FilterLine(mode, ComboBox1->currentText(), ComboBox2->currentText(), Word_Search->text())));
    Query->Open();
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(const TColumn& Column) {
    TCursorGuard hourglass;
    Query->SQL().Assign(WithOrdering(Query->SQL().Lines(), Column.FieldName));
    Query->Open();
}

void TF_PesquisaGlobal2::DBGrid1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) {
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        B_OK->Click();
    }
}

void TF_PesquisaGlobal2::Pesquisar1Click(QObject* Sender) {
    B_Pesquisa->Click();
}

void TF_PesquisaGlobal2::OK1Click(QObject* Sender) {
    B_OKClick(Sender);
}

void TF_PesquisaGlobal2::Cancela1Click(QObject* Sender) {
    B_CancelaClick(Sender);
}

void TF_PesquisaGlobal2::Localizar1Click(QObject* Sender) {
    B_Pesquisa->Click();
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TF_PesquisaGlobal2::Word_SearchKeyDown(QObject* Sender, int& Key,
                                            Qt::KeyboardModifiers Shift) {
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        B_Pesquisa->Click();
    }
}

void TF_PesquisaGlobal2::FormShow(QObject* Sender) {
    TForm::FormShow(Sender);
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled()) {
        Word_Search->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace kavro::lookup
