/*
 * Runs the report lookup: the caller fills parametrosPesquisa and calls Open, which sets up the
 * situation and selection bars, opens the wrapped statement, fills the search lists and shows the
 * dialog modally. Every opening of Query runs PrepareColumns, which finds the flag column that the
 * cell colours read. Each search, including the one FormShow runs, rebuilds the statement from Sql
 * with the word and situation filters. In multiple mode, column 0 of the result holds the ticks. A
 * select, unselect or invert command changes the rows read so far and stays pending for rows read
 * later, until the next opening.
 */
#include "lookup/C_PesquisaGlobal5Report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>
#include <climits>

#include "lookup/dialog_parts.h"
#include "lookup/marked_statement.h"
#include "lookup/rows_found.h"
#include "lookup/search_text.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/db_table_view.h"
#include "platform/ui/edit.h"
#include "platform/ui/glyphs.h"
#include "platform/ui/panel.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/screen.h"
#include "platform/ui/tool_bar.h"

namespace kavro::lookup {

using namespace kavro::platform;

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {

constexpr int kSearchBarHeight = 57;
// Height of the selection bar and also each button's width and height, so the buttons are square.
constexpr int kSelectionBarHeight = 25;
const QColor kSelectedBackground(10, 36, 106);
// Compared with the upper-cased field names so the tick column is dropped from the search list.
const QString kSelectionField = QStringLiteral("SEL");

// Ticks and flags are compared by text, so any value whose text is 1 counts, and null or any other
// value does not.
bool IsOne(const Variant& value) {
    return value.ToString() == QLatin1String("1");
}

}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* owner)
    : TWordSearchForm(owner, QStringLiteral("F_PesquisaGlobal5Report"), QSize(526, 380),
                      StripLook{QSize(), false, true}, kSearchBarHeight) {
    B_Localiza = Strip().AddButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                   QStringLiteral("Localiza um registro"));
    B_Localiza->setEnabled(false);
    AddTabela();
    BuildSearchBar();
    cxGrid1DBTableView1 = new TDBTableView(this);
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    // Built before FrameSearch, which is handed the selection bar.
    BuildSelectionBar();
    FrameSearch(cxGrid1DBTableView1, QStringLiteral("&Localizar"), QStringLiteral("Localizar"),
                *Word_Search, pnlMultiplasSelecao);
    BindHandlers();
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report() = default;

void TF_PesquisaGlobal5Report::BuildSearchBar() {
    auto* bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(2, 2, 2, 2);

    Panel5 = new TPanel(Panel1);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    auto* left = new QGridLayout(Panel5);
    left->setContentsMargins(0, 0, 0, 0);
    left->setVerticalSpacing(2);
    MakeSearchFields(Panel5, SearchOperators());
    left->addWidget(ComboBox1, 0, 0);
    left->addWidget(ComboBox2, 0, 1);
    left->addWidget(Word_Search, 0, 2);
    pnlAtivo = new TPanel(Panel5);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    auto* situation = new QHBoxLayout(pnlAtivo);
    situation->setContentsMargins(0, 0, 0, 0);
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    // Ticked by default. FormShow resets both boxes to this state at every showing.
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    situation->addWidget(chkAtivos);
    situation->addWidget(chkInativos);
    situation->addStretch(1);
    left->addWidget(pnlAtivo, 1, 0, 1, 3);
    // Stretch 1: the fields panel takes the spare width and the case radios keep their size on the
    // right.
    bar->addWidget(Panel5, 1);

    Panel3 = new TPanel(Panel1);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* right = new QVBoxLayout(Panel3);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    MakeCaseRadios(Panel3);
    right->addWidget(RadioMaiuscula);
    right->addWidget(RadioMinuscula);
    right->addWidget(RadioIdentico);
    bar->addWidget(Panel3);
}

void TF_PesquisaGlobal5Report::BuildSelectionBar() {
    pnlMultiplasSelecao = new TPanel(this);
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    pnlMultiplasSelecao->setFixedHeight(kSelectionBarHeight);
    auto* row = new QHBoxLayout(pnlMultiplasSelecao);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const auto button = [this, row](const char* name, const QString& hint, TGlyph picture) {
        auto* b = new TSpeedButton(pnlMultiplasSelecao);
        b->setObjectName(QString::fromLatin1(name));
        b->SetHint(hint);
        b->SetGlyph(GlyphIcon(picture));
        b->setFixedSize(kSelectionBarHeight, kSelectionBarHeight);
        b->setAutoRaise(true);
        row->addWidget(b);
        return b;
    };
    b_SelecionarTodos =
        button("b_SelecionarTodos", QStringLiteral("Selecionar Todos"), TGlyph::Confirm);
    b_DesmarcarTodos =
        button("b_DesmarcarTodos", QStringLiteral("Desmarcar Todos"), TGlyph::Cancel);
    b_InverterSelecao =
        button("b_InverterSelecao", QStringLiteral("Inverter Seleção"), TGlyph::Invert);
    row->addStretch(1);
}

void TF_PesquisaGlobal5Report::BindHandlers() {
    B_Localiza->OnClick = [this](QObject* sender) { B_LocalizaClick(sender); };
    // Only the user's ticks search; the showing sets the boxes without searching twice.
    connect(chkAtivos, &QCheckBox::clicked, this,
            [this] { Dispatch(chkAtivos, [this] { chkAtivosClick(chkAtivos); }); });
    connect(chkInativos, &QCheckBox::clicked, this,
            [this] { Dispatch(chkInativos, [this] { chkInativosClick(chkInativos); }); });
    cxGrid1DBTableView1->OnDblClick = [this](QObject* sender) {
        cxGrid1DBTableView1DblClick(sender);
    };
    cxGrid1DBTableView1->OnCustomDrawCell = [this](const TCustomDrawCell& cell,
                                                   TCellColors& colors) {
        cxGrid1DBTableView1CustomDrawCell(cell, colors);
    };
    b_SelecionarTodos->OnClick = [this](QObject* sender) { b_SelecionarTodosClick(sender); };
    b_DesmarcarTodos->OnClick = [this](QObject* sender) { b_DesmarcarTodosClick(sender); };
    b_InverterSelecao->OnClick = [this](QObject* sender) { b_InverterSelecaoClick(sender); };
    Word_Search->OnChange = [this](QObject* sender) { Word_SearchChange(sender); };
    Query->AfterOpen = [this](TDataSet* dataSet) { QueryAfterOpen(dataSet); };
    // Each row read from the database gets the pending command, so a Select All reaches rows
    // fetched after the click.
    Query->OnRowRead = [this](TDataSet*, int row) {
        if (pendingSelection_) {
            ApplySelection(*pendingSelection_, row);
        }
    };
}

QString TF_PesquisaGlobal5Report::SituationMessage() {
    return QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
}

void TF_PesquisaGlobal5Report::LimpaParametros() {
    // Every field goes back to its initializer, e.g. DefaultOperator 3, single selection and no
    // flag column.
    parametrosPesquisa = TParametrosPesquisa{};
}

QStringList TF_PesquisaGlobal5Report::StatementLines() const {
    // Always starts from the caller's Sql, so each search replaces the previous filter instead of
    // adding to it.
    return MarkedStatement(QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql,
                           QStringLiteral(") T "));
}

void TF_PesquisaGlobal5Report::PreparaConsulta() {
    OpenQuery(StatementLines());
}

void TF_PesquisaGlobal5Report::OpenQuery(const QStringList& lines) {
    Query->Close();
    // Cleared before opening, because rows read during Open would otherwise take the previous
    // result's command.
    pendingSelection_.reset();
    Query->SQL().Assign(lines);
    Query->Open();
}

bool TF_PesquisaGlobal5Report::SituationShown() const {
    // Uses isHidden, not isVisible. Open sets the panel before the dialog is shown, when isVisible
    // would still be false for a panel meant to show.
    return !pnlAtivo->isHidden();
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open() {
    std::optional<QStringList> list;
    try {
        // Inside the try, so Query is closed whether Open returns normally or a step raises. The
        // ticks go with it.
        CloseOnExit closeQuery(*Query);
        TParametrosPesquisa& p = parametrosPesquisa;
        const bool multiple = p.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->setVisible(multiple);
        // Column 0 becomes the tick column in multiple mode. A value of -1 leaves none, which also
        // makes SetSelection do nothing.
        cxGrid1DBTableView1->SetCheckField(multiple ? 0 : -1);
        // Any mention counts, in any case, so a query naming only INATIVO also gets ATIVO as its
        // flag column.
        if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(QLatin1String("ATIVO"))) {
            p.nomeCampoAtivo = QStringLiteral("ATIVO");
        }
        const bool situation = !p.nomeCampoAtivo.isEmpty();
        // Set before PreparaConsulta, because the AfterOpen handler reads this panel's state to
        // find the flag column.
        pnlAtivo->setVisible(situation);
        chkAtivos->setVisible(situation && !p.EscondeCheckAtivoInativo);
        chkInativos->setVisible(situation && !p.EscondeCheckAtivoInativo);

        PreparaConsulta();
        B_Localiza->setVisible(true);
        Panel1->setVisible(true);
        Pesquisar1->setEnabled(true);

        FillFieldNames(*ComboBox1, *Query);
        int activeEntry = -1;
        int selectionEntry = -1;
        for (int i = 0; i < ComboBox1->count(); ++i) {
            const QString name = ComboBox1->itemText(i).toUpper();
            if (name == p.nomeCampoAtivo) {
                activeEntry = i;
            }
            if (multiple && name == kSelectionField) {
                selectionEntry = i;
            }
        }
        // The flag column is removed first so the tick column's index can be adjusted. For
        // example, ATIVO at 0 and SEL at 2 leave SEL at 1 after the first removal.
        if (activeEntry >= 0) {
            ComboBox1->removeItem(activeEntry);
            if (selectionEntry > activeEntry) {
                --selectionEntry;
            }
        }
        // Counted after the flag column is dropped but while SEL is still listed. With SEL,
        // CODIGO, NOME, ATIVO, three entries remain, so contents are not fitted.
        cxGrid1DBTableView1->SetFitContents(ComboBox1->count() > 3);
        if (selectionEntry >= 0) {
            ComboBox1->removeItem(selectionEntry);
        }
        // Positions count the final list: DefaultField 2 on SEL, CODIGO, NOME, ATIVO leaves
        // CODIGO, NOME and chooses NOME.
        ChooseEntry(*ComboBox1, int(p.DefaultField.ToInteger()));
        ChooseEntry(*ComboBox2, int(p.DefaultOperator.ToInteger()));

        if (ShowModal() == TModalResult::mrOk) {
            // Emplaced before BuildList, so a confirmation on an inactive Query gives an empty
            // list rather than none, and a failure inside BuildList keeps the texts already
            // appended.
            list.emplace();
            BuildList(*list);
        }
        // Reset here after the list is built, since BuildList reads ResultField and the selection
        // mode.
        LimpaParametros();
    } catch (...) {
        // The caller sees no failure: the parameters go back to their defaults and it gets what
        // was built so far.
        LimpaParametros();
    }
    return list;
}

void TF_PesquisaGlobal5Report::QueryAfterOpen(TDataSet* DataSet) {
    PrepareColumns();
}

void TF_PesquisaGlobal5Report::PrepareColumns() {
    // The grid makes its columns anew at every opening: one per field of the result, so a query
    // with more columns than usual shows them all.
    const TParametrosPesquisa& p = parametrosPesquisa;
    const int count = Query->FieldCount();
    // Reset at each opening. It stays -1 when the situation panel is hidden or the flag field is
    // not in the result.
    activeField_ = -1;
    if (SituationShown()) {
        if (const TField* flag = Query->FindField(p.nomeCampoAtivo)) {
            activeField_ = flag->Index();
        }
    }
    bool activeListed = false;
    for (int i = 0; i < count; ++i) {
        activeListed = activeListed || Query->Fields(i).FieldName().toUpper() == p.nomeCampoAtivo;
    }
    if (activeListed && count > 0) {
        cxGrid1DBTableView1->SetColumnVisible(count - 1, false);
    }
    if (p.utilizaMultiplasSelecao && count > 0) {
        // A blank caption: an empty label would show the field's name.
        Query->Fields(0).SetDisplayLabel(QStringLiteral(" "));
    }
}

void TF_PesquisaGlobal5Report::BuildList(QStringList& list) {
    const TParametrosPesquisa& p = parametrosPesquisa;
    if (!Query->Active()) {
        return;
    }
    const auto wholeRow = [&] {
        for (int i = 0; i < Query->FieldCount(); ++i) {
            list.append(Query->FieldValue(i).ToString());
        }
    };
    if (!p.utilizaMultiplasSelecao) {
        wholeRow();
        return;
    }
    // A single row is returned whole even in multiple mode, the same shape as a single-mode list.
    if (RowsFound(*Query) == TRowsFound::One) {
        wholeRow();  // ticked or not
        return;
    }
    // Counts from 0 over the result's columns, tick column included: ResultField 1 with SEL,
    // CODIGO, NOME returns CODIGO.
    const int field = int(p.ResultField.ToInteger());
    // Reads every remaining row. The OnRowRead handler applies the pending command to each one, so
    // the ticks checked below include rows never scrolled to.
    Query->FetchAhead(INT_MAX);
    for (int row = 0; row < Query->FetchedCount(); ++row) {
        if (IsOne(Query->FetchedValue(row, 0))) {
            list.append(Query->FetchedValue(row, field).ToString());
        }
    }
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(QObject* Sender) {
    const bool situation = SituationShown();
    // With both boxes unticked, the message is shown and the query is left as it is.
    if (situation && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        Application().MessageBox(SituationMessage(), Application().Title(), TMsgButtons::mbOK,
                                 TMsgDlgType::mtInformation);
        return;
    }
    {
        TCursorGuard hourglass;
        QStringList lines = WithFilter(StatementLines(), SearchFilterLine());
        if (situation) {
            // After the ordering marker, a comment: the line goes on with the filter.
            const QString& flag = parametrosPesquisa.nomeCampoAtivo;
            if (chkAtivos->isChecked() && !chkInativos->isChecked()) {
                lines.append(QStringLiteral(" AND ") + flag + QStringLiteral(" = 1 "));
            } else if (chkInativos->isChecked() && !chkAtivos->isChecked()) {
                lines.append(QStringLiteral(" AND ") + flag + QStringLiteral(" = 0 "));
            } else {
                // Both boxes ticked add no condition, so active and inactive rows both show.
                lines.append(QString());
            }
        }
        OpenQuery(lines);
    }
    // One row found confirms the dialog at once, which also holds for the search FormShow runs.
    ConfirmSingleRow(*Query, [this] { B_OK->Click(); });
}

void TF_PesquisaGlobal5Report::chkAtivosClick(QObject* Sender) {
    B_LocalizaClick(Sender);
}

void TF_PesquisaGlobal5Report::chkInativosClick(QObject* Sender) {
    B_LocalizaClick(Sender);
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(QObject* Sender) {
    if (Query->IsEmpty()) {
        return;
    }
    if (parametrosPesquisa.utilizaMultiplasSelecao) {
        // RecNo counts from 1 and grid rows from 0. The double-clicked row is ticked so BuildList
        // returns it.
        cxGrid1DBTableView1->SetChecked(Query->RecNo() - 1, true);
    }
    B_OK->Click();
}

void TF_PesquisaGlobal5Report::SetSelection(TSelection selection) {
    if (Query->IsEmpty() || cxGrid1DBTableView1->CheckField() < 0) {
        return;
    }
    // Every row in the grid's order: the rows read so far now, the others as they are read (a
    // large result is not read for a click). The current row stays where it is.
    for (int row = 0; row < Query->FetchedCount(); ++row) {
        ApplySelection(selection, row);
    }
    // Tick and Untick decide every later row outright. An Invert composes with the pending
    // command: after Tick it becomes Untick, and after Untick it becomes Tick.
    if (selection != TSelection::Invert) {
        pendingSelection_ = selection;
    } else if (!pendingSelection_) {
        pendingSelection_ = TSelection::Invert;
    } else if (*pendingSelection_ == TSelection::Invert) {
        pendingSelection_.reset();  // inverted twice: the values as read
    } else {
        pendingSelection_ =
            *pendingSelection_ == TSelection::Tick ? TSelection::Untick : TSelection::Tick;
    }
    // Repaints the cells, because the fetched values changed without a reopening.
    cxGrid1DBTableView1->viewport()->update();
}

void TF_PesquisaGlobal5Report::ApplySelection(TSelection selection, int row) {
    const int field = cxGrid1DBTableView1->CheckField();
    bool ticked = selection == TSelection::Tick;
    if (selection == TSelection::Invert) {
        // Only a 0 becomes ticked; a 1, null or any other text becomes 0.
        ticked = Query->FetchedValue(row, field).ToString() == QLatin1String("0");
    }
    Query->SetFetchedValue(row, field, Variant(ticked ? 1 : 0));
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(QObject* Sender) {
    SetSelection(TSelection::Tick);
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(QObject* Sender) {
    SetSelection(TSelection::Untick);
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(QObject* Sender) {
    SetSelection(TSelection::Invert);
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell(const TCustomDrawCell& Cell,
                                                                 TCellColors& Colors) const {
    // The selected cell is drawn white on dark blue whatever its situation.
    if (Cell.Selected) {
        Colors.Text = Qt::white;
        Colors.Background = kSelectedBackground;
        return;
    }
    // Red marks rows whose flag is not 1. With the panel shown but no flag field found, every row
    // is red.
    const bool inactive = SituationShown() &&
                          (activeField_ < 0 || !IsOne(Query->FetchedValue(Cell.Row, activeField_)));
    Colors.Text = inactive ? QColor(Qt::red) : QColor(Qt::black);
}

void TF_PesquisaGlobal5Report::Word_SearchChange(QObject* Sender) {
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5Report::FormCreate(QObject* Sender) {
    TForm::FormCreate(Sender);
    LimpaParametros();
}

void TF_PesquisaGlobal5Report::FormShow(QObject* Sender) {
    TForm::FormShow(Sender);
    Word_Search->setFocus(Qt::OtherFocusReason);
    Word_Search->SelectAllOnFocus();
    // Reset at every showing, so a new call starts on active rows only. setChecked does not emit
    // clicked, so no extra search runs.
    chkInativos->setChecked(false);
    chkAtivos->setChecked(true);
    // Runs the first search itself, so the grid opens already filtered by the word and the
    // situation.
    B_LocalizaClick(Sender);
}

void TF_PesquisaGlobal5Report::FormClose(QObject* Sender, TCloseAction& Action) {
    TForm::FormClose(Sender, Action);
    if (ModalResult() != TModalResult::mrOk) {
        // Only on a non-OK close. On OK, Open still needs the parameters for BuildList and resets
        // them itself afterwards.
        LimpaParametros();  // closing is never refused
    }
}

}  // namespace kavro::lookup
