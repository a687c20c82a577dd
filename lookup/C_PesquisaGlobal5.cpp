/*
 * Runs the lookup dialog: Open wraps the caller's statement as an inline view, opens Query before
 * anything is shown, shows the dialog modally and reads one field of the current row. In search
 * mode PrepareSearch fills the column and operator lists from the opened fields. A search or a
 * title click rewrites the statement's current lines and reopens Query, so a filter and an
 * ordering build on each other. Each opening hides ROWID in the grid, while its field stays in the
 * result.
 */
#include "lookup/C_PesquisaGlobal5.h"

#include <QComboBox>
#include <QGridLayout>
#include <QRadioButton>
#include <QStringList>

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

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* owner)
    : TWordSearchForm(owner, QStringLiteral("F_PesquisaGlobal5"), QSize(540, 438),
                      StripLook{QSize(), true, false}, kSearchBarHeight) {
    B_Localiza = Strip().AddButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                   QStringLiteral("Localiza um registro"), TGlyph::Search);
    // Stays disabled until Word_SearchChange sees text in the word field.
    B_Localiza->setEnabled(false);
    AddTabela(TGlyph::File);
    BuildSearchBar();
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    FrameSearch(DBGrid1, QStringLiteral("&Localizar"), QStringLiteral("Localizar"), *Word_Search);
    BindHandlers();
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5() = default;

void TF_PesquisaGlobal5::BuildSearchBar() {
    auto* grid = new QGridLayout(Panel1);
    grid->setContentsMargins(4, 3, 4, 3);
    grid->setVerticalSpacing(2);
    MakeSearchFields(Panel1, SearchOperators());
    grid->addWidget(ComboBox1, 0, 0);
    grid->addWidget(ComboBox2, 0, 1);
    grid->addWidget(Word_Search, 0, 2, 1, 2);
    MakeCaseRadios(Panel1);
    grid->addWidget(RadioMaiuscula, 1, 0);
    grid->addWidget(RadioMinuscula, 1, 1);
    grid->addWidget(RadioIdentico, 1, 2);
    // Only column 3 stretches, and the word field spans columns 2 and 3, so extra width goes to
    // the word field.
    grid->setColumnStretch(3, 1);
}

void TF_PesquisaGlobal5::BindHandlers() {
    B_Localiza->OnClick = [this](QObject* sender) { B_LocalizaClick(sender); };
    DBGrid1->OnDblClick = [this](QObject* sender) { DBGrid1DblClick(sender); };
    DBGrid1->OnTitleClick = [this](const TColumn& column) { DBGrid1TitleClick(column); };
    Word_Search->OnChange = [this](QObject* sender) { Word_SearchChange(sender); };
    Query->AfterOpen = [this](TDataSet* dataSet) { QueryAfterOpen(dataSet); };
}

Variant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField,
                                 int DefaultOperator, pgStyle Style, const QString& OrderField) {
    QStringList lines =
        MarkedStatement(QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(")"));
    if (!OrderField.isEmpty()) {
        // The name is trimmed and quoted as one identifier, so OrderField names a single column.
        lines.append(QStringLiteral("ORDER BY ") + QuotedIdentifier(platform::Trim(OrderField)));
    }
    Query->Close();
    Query->SQL().Assign(lines);
    // Set up before opening, so Query is closed when Open returns, and also when opening or the
    // dialog raises.
    CloseOnExit closeQuery(*Query);
    Query->Open();

    const bool search = Style == pgWordSearch;
    B_Localiza->setVisible(search);
    Panel1->setVisible(search);
    Pesquisar1->setEnabled(search);
    if (search) {
        PrepareSearch(DefaultField, DefaultOperator);
    }
    // FormShow reads the tag: 1 focuses the word field, 0 the grid.
    SetTag(search ? 1 : 0);

    if (ShowModal() != TModalResult::mrOk || !Query->Active() || Query->IsEmpty()) {
        return Variant();
    }
    // ResultField counts from 1 over all fields, so ResultField 1 reads field 0. That field may be
    // ROWID, which is only hidden in the grid.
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
    // Chosen before ROWID is removed, so DefaultField counts ROWID's entry. With ROWID, CODIGO,
    // NOME, DefaultField 3 chooses NOME, which stays current after the removal, and DefaultField 1
    // leaves no column chosen.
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

void TF_PesquisaGlobal5::DBGrid1DblClick(QObject* Sender) {
    B_OKClick(Sender);
}

void TF_PesquisaGlobal5::B_LocalizaClick(QObject* Sender) {
    {
        TCursorGuard hourglass;
        // Filters the current lines, so an ordering chosen by a title click stays. The hourglass
        // ends before any confirmation.
        Query->SQL().Assign(WithFilter(Query->SQL().Lines(), SearchFilterLine()));
        Query->Open();
    }
    // One row closes the dialog with it; reading stops at the second row.
    ConfirmSingleRow(*Query, [this] { B_OK->Click(); });
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(const TColumn& Column) {
    TCursorGuard hourglass;
    // Orders the current lines, so an active search filter stays.
    Query->SQL().Assign(WithOrdering(Query->SQL().Lines(), Column.FieldName));
    Query->Open();
}

void TF_PesquisaGlobal5::Word_SearchChange(QObject* Sender) {
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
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
    // Runs after every opening, so the column is hidden again after each search or reordering.
    DBGrid1->HideFieldColumns(QStringLiteral("ROWID"));
}

}  // namespace kavro::lookup
