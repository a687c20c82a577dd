/*
 * Builds and drives the original lookup dialog over a query that the caller prepares. The
 * constructor lays out the search bar (three mode radios, the text box and its button), the grid
 * and a menu command, then binds the handlers. FormShow shows the bar only when WordSearch is set,
 * empties the text and runs the query. A search click fills the WordSearch parameter from
 * SearchPattern and reopens the query. Open shows the dialog modally and, on confirmation, copies
 * every column of the current row into Results before returning the ResultField one.
 */
#include "lookup/C_PesquisaGlobal.h"

#include <QLabel>
#include <QRadioButton>
#include <stdexcept>
#include <string>

#include "lookup/dialog_parts.h"
#include "lookup/ordena_grid.h"
#include "platform/core/text_rules.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/buttons.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/edit.h"
#include "platform/ui/glyphs.h"
#include "platform/ui/panel.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/tool_bar.h"

namespace kavro::lookup {

using namespace kavro::platform;

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace {

constexpr int kSearchBarHeight = 62;
constexpr int kToolButtonWidth = 76;

}  // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* owner)
    : TLookupForm(owner, QStringLiteral("F_PesquisaGlobal"), QSize(426, 336),
                  StripLook{QSize(kToolButtonWidth, TToolBarStrip::kHeight), true, true},
                  kSearchBarHeight) {
    AddTabela();
    BuildSearchBar();
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    Frame(DBGrid1, QStringLiteral("&Pesquisar"));
    Pesquisar2 = AddBarCommand(QStringLiteral("Pesquisar2"), QStringLiteral("&Localizar"), *Panel1);
    // Bound last, once every control the lambdas refer to has been created.
    BindHandlers();
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() = default;

void TF_PesquisaGlobal::BuildSearchBar() {
    Label1 = new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(4, 4, 110, 17);
    const auto radio = [this](const char* name, const QString& caption, int left) {
        auto* button = new QRadioButton(caption, Panel1);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(left, 18, 100, 17);
        return button;
    };
    RadioButton1 = radio("RadioButton1", QStringLiteral("Conteúdo"), 4);
    RadioButton2 = radio("RadioButton2", QStringLiteral("Iniciado por"), 110);
    RadioButton3 = radio("RadioButton3", QStringLiteral("Finalizado por"), 216);
    // Conteúdo is the starting mode, which puts % on both sides of the text.
    RadioButton1->setChecked(true);
    Word_Search = new TEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setGeometry(1, 39, 311, 21);
    Word_Search->setText(QStringLiteral("%"));
    B_Pesquisa = new TSpeedButton(Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->SetCaption(QStringLiteral("&Pesquisar"));
    B_Pesquisa->setGeometry(319, 39, 81, 21);
}

void TF_PesquisaGlobal::BindHandlers() {
    B_Pesquisa->OnClick = [this](QObject* sender) { B_PesquisaClick(sender); };
    DBGrid1->OnDblClick = [this](QObject* sender) { DBGrid1DblClick(sender); };
    DBGrid1->OnTitleClick = [this](const TColumn& column) { DBGrid1TitleClick(column); };
    Pesquisar1->OnClick = [this](QObject* sender) { Pesquisar1Click(sender); };
    Pesquisar2->OnClick = [this](QObject* sender) { Pesquisar2Click(sender); };
}

Variant TF_PesquisaGlobal::Open() {
    CloseOnExit closeQuery(*Query);
    if (ShowModal() != TModalResult::mrOk) {
        return Variant();
    }
    std::vector<Variant> chosen;
    // The values are read before closeQuery closes the query at scope exit. An inactive query
    // leaves chosen empty, and Results is still replaced, so a confirmation then returns Null.
    if (Query->Active()) {
        for (int i = 0; i < Query->FieldCount(); ++i) {
            chosen.push_back(Query->FieldValue(i));
        }
    }
    Results = std::move(chosen);
    // Without a result set there is no row: nothing was chosen.
    return Results.empty() ? Variant() : GetResults(ResultField);
}

Variant TF_PesquisaGlobal::GetResults(int index) const {
    // Positions count from 1. With three results, index 3 returns Results[2], while 0 and 4 throw.
    if (index < 1 || index > int(Results.size())) {
        throw std::out_of_range("GetResults: there is no value " + std::to_string(index) +
                                " among the " + std::to_string(Results.size()) +
                                " values of the last choice");
    }
    return Results[index - 1];
}

QString TF_PesquisaGlobal::SearchPattern() const {
    const QString text = Trim(UpperCase(Word_Search->text()));
    const QString percent = QStringLiteral("%");
    // With the text ABC, Iniciado por gives ABC% and Finalizado por gives %ABC. Any other state,
    // including no radio checked, gives %ABC%.
    if (RadioButton2->isChecked()) {
        return text + percent;
    }
    if (RadioButton3->isChecked()) {
        return percent + text;
    }
    return percent + text + percent;
}

void TF_PesquisaGlobal::SetSearchParam() {
    // The caller's statement must declare the WordSearch parameter for this lookup to succeed.
    Query->ParamByName(WordSearchParam()).SetAsString(SearchPattern());
}

void TF_PesquisaGlobal::B_PesquisaClick(QObject* Sender) {
    SetSearchParam();
    // The query is closed and reopened so the new parameter value takes effect with a fresh result
    // set.
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal::DBGrid1DblClick(QObject* Sender) {
    // A double-click confirms exactly as OK does, taking the row under the cursor.
    B_OKClick(Sender);
}

void TF_PesquisaGlobal::DBGrid1TitleClick(const TColumn& Column) {
    OrdenaGrid(*DBGrid1, Column);
}

void TF_PesquisaGlobal::Pesquisar1Click(QObject* Sender) {
    B_Pesquisa->Click();
}

void TF_PesquisaGlobal::Pesquisar2Click(QObject* Sender) {
    B_Pesquisa->Click();
    // Unlike Pesquisar1, this also moves focus to the grid, so the rows found can be browsed at
    // once.
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TF_PesquisaGlobal::FormShow(QObject* Sender) {
    TForm::FormShow(Sender);
    Pesquisar1->setEnabled(WordSearch);
    // The text is cleared on every showing, so with WordSearch the first pattern is %% in Conteúdo
    // mode.
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus(Qt::OtherFocusReason);
        SetSearchParam();
    }
    // The query runs on every showing, with or without the search bar, so the grid opens already
    // filled.
    Query->Close();
    Query->Open();
}

}  // namespace kavro::lookup
