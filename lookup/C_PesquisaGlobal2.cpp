/*
 * Builds and drives the second lookup dialog, which, unlike F_PesquisaGlobal, takes its statement
 * as an argument to Open. Open wraps the statement in SELECT * FROM ( ... ) through
 * MarkedStatement and runs it. For the word-search style it also fills the field and operator
 * combo boxes before showing the dialog modally. Each search or title click rewrites the query's
 * current lines with WithFilter or WithOrdering and reopens it, so each change builds on the
 * statement last assigned. The value returned is column ResultField of the current row, read
 * before the query is closed.
 */
#include "lookup/C_PesquisaGlobal2.h"

#include <QComboBox>
#include <QRadioButton>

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
    // removeOne and prepend put Contendo first whether or not SearchOperators listed it. If it
    // appears twice, only the first copy is removed.
    operators.removeOne(QStringLiteral("Contendo"));
    operators.prepend(QStringLiteral("Contendo"));
    return operators;
}

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* owner)
    : TWordSearchForm(owner, QStringLiteral("F_PesquisaGlobal2"), QSize(705, 440),
                      StripLook{QSize(kToolButtonWidth, TToolBarStrip::kHeight), true, true},
                      kSearchBarHeight) {
    AddTabela();
    BuildSearchBar();
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The search bar's menu: Enter in any of its controls searches.
    FrameSearch(DBGrid1, QStringLiteral("&Pesquisar"), QStringLiteral("&Localizar"), *Panel1);
    BindHandlers();
}

TF_PesquisaGlobal2::~TF_PesquisaGlobal2() = default;

void TF_PesquisaGlobal2::BuildSearchBar() {
    MakeSearchFields(Panel1, Operators());
    ComboBox1->setGeometry(2, 3, 145, 21);
    ComboBox2->setGeometry(150, 3, 81, 21);
    Word_Search->setGeometry(234, 3, 196, 21);

    MakeCaseRadios(Panel1);
    RadioMaiuscula->setGeometry(9, 29, 100, 17);
    RadioMinuscula->setGeometry(110, 29, 105, 17);
    RadioIdentico->setGeometry(216, 29, 90, 17);

    B_Pesquisa = new TSpeedButton(Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->SetCaption(QStringLiteral("&Pesquisar"));
    // The text sits beside the search glyph set just below.
    B_Pesquisa->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    B_Pesquisa->SetGlyph(GlyphIcon(TGlyph::Search));
    B_Pesquisa->setGeometry(350, 27, 81, 21);
}

void TF_PesquisaGlobal2::BindHandlers() {
    B_Pesquisa->OnClick = [this](QObject* sender) { B_PesquisaClick(sender); };
    DBGrid1->OnDblClick = [this](QObject* sender) { DBGrid1DblClick(sender); };
    DBGrid1->OnTitleClick = [this](const TColumn& column) { DBGrid1TitleClick(column); };
    DBGrid1->OnKeyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers shift) {
        DBGrid1KeyDown(sender, key, shift);
    };
}

Variant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField,
                                 int DefaultOperator, pgStyle Style) {
    // The query is closed before its statement is replaced. The caller's SQL becomes the inner
    // query of SELECT * FROM ( ... ).
    Query->Close();
    Query->SQL().Assign(
        MarkedStatement(QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(")")));
    // Declared before Open, so the query is closed on every return below, including a cancelled
    // dialog.
    CloseOnExit closeQuery(*Query);
    Query->Open();

    // Any style other than pgWordSearch hides the search bar and disables Pesquisar1.
    const bool search = Style == pgWordSearch;
    Panel1->setVisible(search);
    Pesquisar1->setEnabled(search);
    if (search) {
        FillFieldNames(*ComboBox1, *Query);  // a ROWID column is listed like any other
        ChooseEntry(*ComboBox1, DefaultField);
        ChooseEntry(*ComboBox2, DefaultOperator);
    }
    SetTag(search ? 1 : 0);

    // A confirmation over an inactive or empty result returns Null, the same as a cancel.
    if (ShowModal() != TModalResult::mrOk || !Query->Active() || Query->IsEmpty()) {
        return Variant();
    }
    // ResultField counts from 1, so ResultField 2 reads Fields(1).
    return Query->Fields(ResultField - 1).AsVariant();
}

void TF_PesquisaGlobal2::DBGrid1DblClick(QObject* Sender) {
    B_OKClick(Sender);
}

void TF_PesquisaGlobal2::B_PesquisaClick(QObject* Sender) {
    // Whatever the search finds, the dialog stays open: one row is not taken as the choice.
    TCursorGuard hourglass;
    // WithFilter gets the statement as it stands now, including any ordering added by an earlier
    // title click.
    Query->SQL().Assign(WithFilter(Query->SQL().Lines(), SearchFilterLine()));
    Query->Open();
}

void TF_PesquisaGlobal2::Search(QObject* Sender) {
    B_Pesquisa->Click();
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(const TColumn& Column) {
    TCursorGuard hourglass;
    // WithOrdering likewise reworks the current lines, with any filter a search added, by the
    // clicked column's field name.
    Query->SQL().Assign(WithOrdering(Query->SQL().Lines(), Column.FieldName));
    Query->Open();
}

void TF_PesquisaGlobal2::DBGrid1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) {
    // Both the main Return key and the keypad Enter confirm, through a click on B_OK just as the
    // OK button does.
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        B_OK->Click();
    }
}

void TF_PesquisaGlobal2::FormShow(QObject* Sender) {
    TForm::FormShow(Sender);
    // Focus goes to the text box only when the search bar is shown, which means the pgWordSearch
    // style, and the box is enabled.
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled()) {
        Word_Search->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace kavro::lookup
