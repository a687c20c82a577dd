#include "lookup/C_PesquisaGlobal5.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <QStringList>
#include <QVBoxLayout>

#include "lookup/dialog_parts.h"
#include "lookup/marked_statement.h"
#include "lookup/rows_found.h"
#include "lookup/search_text.h"
#include "platform/core/text_rules.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/buttons.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/screen.h"
#include "platform/ui/tool_bar.h"

namespace kavro::lookup {

using namespace kavro::platform;

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

namespace {

constexpr int kSearchBarHeight = 54;

}  // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* owner) : TForm(owner) {
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    SetCaption(QStringLiteral("Pesquisa "));
    resize(540, 438);
    // Where the user left it (the first time, centred on the window that opens it).
    SetPosition(TPosition::poDesigned);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    BuildToolBar();
    BuildSearchBar();
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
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

TF_PesquisaGlobal5::~TF_PesquisaGlobal5() = default;

void TF_PesquisaGlobal5::BuildToolBar() {
    auto* strip = new TToolBarStrip(this, QStringLiteral("ToolBar2"), TToolBarStrip::Frame::None);
    Panel_ToolBar = strip;
    ToolBar2 = strip->Row();
    B_OK =
        strip->AddButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), QString(), TGlyph::Confirm);
    B_Cancela = strip->AddButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QString(),
                                 TGlyph::Cancel);
    B_Localiza = strip->AddButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                  QStringLiteral("Localiza um registro"), TGlyph::Search);
    B_Localiza->setEnabled(false);
    B_Tabela = strip->AddButton(QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"), QString(),
                                TGlyph::File);
    B_Tabela->setVisible(false);
}

void TF_PesquisaGlobal5::BuildSearchBar() {
    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(kSearchBarHeight);
    auto* grid = new QGridLayout(Panel1);
    grid->setContentsMargins(4, 3, 4, 3);
    grid->setVerticalSpacing(2);

    ComboBox1 = MakeChoiceList(Panel1, QStringLiteral("ComboBox1"));
    ComboBox2 = MakeChoiceList(Panel1, QStringLiteral("ComboBox2"));
    ComboBox2->addItems(SearchOperators());
    Word_Search = new TEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    grid->addWidget(ComboBox1, 0, 0);
    grid->addWidget(ComboBox2, 0, 1);
    grid->addWidget(Word_Search, 0, 2, 1, 2);

    const CaseRadios radios = MakeCaseRadios(Panel1);
    RadioMaiuscula = radios.upper;
    RadioMinuscula = radios.lower;
    RadioIdentico = radios.asTyped;
    grid->addWidget(RadioMaiuscula, 1, 0);
    grid->addWidget(RadioMinuscula, 1, 1);
    grid->addWidget(RadioIdentico, 1, 2);
    grid->setColumnStretch(3, 1);
}

void TF_PesquisaGlobal5::BuildMenus() {
    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 =
        PopupMenu1->AddItem(QStringLiteral("Pesquisar1"), QStringLiteral("&Localizar"), Qt::Key_F3);
    PopupMenu1->AddSeparator();
    OK1 = PopupMenu1->AddItem(QStringLiteral("OK1"), QStringLiteral("OK"), Qt::Key_Return);
    Cancela1 =
        PopupMenu1->AddItem(QStringLiteral("Cancela1"), QStringLiteral("Cancela"), Qt::Key_Escape);
    TPopupMenu::Attach(*this, PopupMenu1);
    TPopupMenu::Attach(*DBGrid1, PopupMenu1);

    PopupMenu2 = new TPopupMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = PopupMenu2->AddItem(QStringLiteral("Localizar1"), QStringLiteral("Localizar"),
                                     Qt::Key_Return);
    TPopupMenu::Attach(*Word_Search, PopupMenu2);
}

void TF_PesquisaGlobal5::BindHandlers() {
    B_OK->OnClick = [this](QObject* sender) { B_OKClick(sender); };
    B_Cancela->OnClick = [this](QObject* sender) { B_CancelaClick(sender); };
    B_Localiza->OnClick = [this](QObject* sender) { B_LocalizaClick(sender); };
    DBGrid1->OnDblClick = [this](QObject* sender) { DBGrid1DblClick(sender); };
    DBGrid1->OnTitleClick = [this](const TColumn& column) { DBGrid1TitleClick(column); };
    Pesquisar1->OnClick = [this](QObject* sender) { Pesquisar1Click(sender); };
    OK1->OnClick = [this](QObject* sender) { OK1Click(sender); };
    Cancela1->OnClick = [this](QObject* sender) { Cancela1Click(sender); };
    Localizar1->OnClick = [this](QObject* sender) { Localizar1Click(sender); };
    Word_Search->OnChange = [this](QObject* sender) { Word_SearchChange(sender); };
    Word_Search->OnKeyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers shift) {
        Word_SearchKeyDown(sender, key, shift);
    };
    Query->AfterOpen = [this](TDataSet* dataSet) { QueryAfterOpen(dataSet); };
}

Variant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField,
                                 int DefaultOperator, pgStyle Style, const QString& OrderField) {
    QStringList lines =
        MarkedStatement(QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(")"));
    if (!OrderField.isEmpty()) {
        lines.append(QStringLiteral("ORDER BY ") + QuotedIdentifier(platform::Trim(OrderField)));
    }
    Query->Close();
    Query->SQL().Assign(lines);
    CloseOnExit closeQuery(*Query);
    Query->Open();

    const bool search = Style == pgWordSearch;
    B_Localiza->setVisible(search);
    Panel1->setVisible(search);
    Pesquisar1->setEnabled(search);
    if (search) {
        PrepareSearch(DefaultField, DefaultOperator);
    }
    SetTag(search ? 1 : 0);

    if (ShowModal() != TModalResult::mrOk || !Query->Active() || Query->IsEmpty()) {
        return Variant();
    }
    return Query->Fields(ResultField - 1).AsVariant();
}

void TF_PesquisaGlobal5::PrepareSearch(int DefaultField, int DefaultOperator) {
    FillFieldNames(*ComboBox1, *Query);
    int rowId = -1;
    for (int i = 0; i < ComboBox1->count(); ++i) {
        if (ComboBox1->itemText(i).toUpper() == QLatin1String("ROWID")) {
            rowId = i;
        }
    }
    ChooseEntry(*ComboBox1, DefaultField);
    if (rowId >= 0) {
        const bool rowIdChosen = ComboBox1->currentIndex() == rowId;
        ComboBox1->removeItem(rowId);  // a later choice moves up with its entry
        if (rowIdChosen) {
            ComboBox1->setCurrentIndex(-1);
        }
    }
    ChooseEntry(*ComboBox2, DefaultOperator);
}

QString TF_PesquisaGlobal5::Predicado(const QString& operador, const QString& valor) const {
    return SearchCondition(operador, valor);
}

void TF_PesquisaGlobal5::B_OKClick(QObject* Sender) {
    SetModalResult(TModalResult::mrOk);
}

void TF_PesquisaGlobal5::B_CancelaClick(QObject* Sender) {
    SetModalResult(TModalResult::mrCancel);
}

void TF_PesquisaGlobal5::DBGrid1DblClick(QObject* Sender) {
    B_OKClick(Sender);
}

void TF_PesquisaGlobal5::B_LocalizaClick(QObject* Sender) {
    {
        TCursorGuard hourglass;
        const TCaseMode mode =
            CaseModeFor(RadioMaiuscula->isChecked(), RadioMinuscula->isChecked());
        Query->SQL().Assign(WithFilter(Query->SQL().Lines(),
                                       FilterLine(mode, ComboBox1->currentText(),
                                                  ComboBox2->currentText(), Word_Search->text())));
        Query->Open();
    }
    // One row closes the dialog with it; reading stops at the second row.
    ConfirmSingleRow(*Query, [this] { B_OK->Click(); });
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(const TColumn& Column) {
    TCursorGuard hourglass;
    Query->SQL().Assign(WithOrdering(Query->SQL().Lines(), Column.FieldName));
    Query->Open();
}

void TF_PesquisaGlobal5::Pesquisar1Click(QObject* Sender) {
    B_LocalizaClick(Sender);
}

void TF_PesquisaGlobal5::OK1Click(QObject* Sender) {
    B_OKClick(Sender);
}

void TF_PesquisaGlobal5::Cancela1Click(QObject* Sender) {
    B_CancelaClick(Sender);
}

void TF_PesquisaGlobal5::Localizar1Click(QObject* Sender) {
    // The grid gets the focus whatever the search found; a search that stops at the second row
    // still ends silently.
    try {
        B_LocalizaClick(Sender);
    } catch (const EAbort&) {
        DBGrid1->setFocus(Qt::OtherFocusReason);
        throw;
    }
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TF_PesquisaGlobal5::Word_SearchChange(QObject* Sender) {
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5::Word_SearchKeyDown(QObject* Sender, int& Key,
                                            Qt::KeyboardModifiers Shift) {
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        B_LocalizaClick(Sender);
    }
}

void TF_PesquisaGlobal5::FormShow(QObject* Sender) {
    TForm::FormShow(Sender);
    if (Tag() == 1) {
        Word_Search->setFocus(Qt::OtherFocusReason);
        Word_Search->SelectAllOnFocus();
    } else {
        DBGrid1->setFocus(Qt::OtherFocusReason);
    }
}

void TF_PesquisaGlobal5::QueryAfterOpen(TDataSet* DataSet) {
    DBGrid1->HideFieldColumns(QStringLiteral("ROWID"));
}

}  // namespace kavro::lookup
