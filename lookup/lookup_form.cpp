#include "lookup/lookup_form.h"

#include <QComboBox>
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
#include "platform/ui/exceptions.h"
#include "platform/ui/panel.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/tool_bar.h"

namespace kavro::lookup {

using namespace kavro::platform;

TLookupForm::TLookupForm(QWidget* owner, const QString& name, QSize size, StripLook look,
                         int barHeight)
    : TForm(owner) {
    setObjectName(name);
    SetCaption(QStringLiteral("Pesquisa "));
    resize(size);
    // Where the user left it (the first time, centred on the window that opens it).
    SetPosition(TPosition::poDesigned);

    strip_ = new TToolBarStrip(this, QStringLiteral("ToolBar2"), TToolBarStrip::Frame::None);
    Panel_ToolBar = strip_;
    ToolBar2 = strip_->Row();
    const auto picture = [&look](TGlyph glyph) {
        return look.pictures ? std::optional<TGlyph>(glyph) : std::nullopt;
    };
    B_OK = strip_->AddButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), QString(),
                             picture(TGlyph::Confirm), look.buttonSize);
    B_Cancela = strip_->AddButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"),
                                  QString(), picture(TGlyph::Cancel), look.buttonSize);
    if (look.divider) {
        strip_->AddDivider(QStringLiteral("ToolButton1"), TToolBarStrip::kDividerWidth);
    }

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(barHeight);

    Query = new TQuery(this);
    Query->setObjectName(QStringLiteral("Query"));
    Query->SetDatabaseName(QStringLiteral("Data_Base"));
    DataSource1 = new TDataSource(this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource1->SetDataSet(Query);

    B_OK->OnClick = [this](QObject* sender) { B_OKClick(sender); };
    B_Cancela->OnClick = [this](QObject* sender) { B_CancelaClick(sender); };
}

TLookupForm::~TLookupForm() = default;

void TLookupForm::AddTabela(std::optional<TGlyph> glyph) {
    B_Tabela =
        strip_->AddButton(QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"), QString(), glyph);
    B_Tabela->setVisible(false);
}

void TLookupForm::Frame(TDBGrid* grid, const QString& searchCaption, QWidget* foot) {
    Q_ASSERT(grid != nullptr && grid_ == nullptr);
    grid_ = grid;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel_ToolBar);
    layout->addWidget(Panel1);
    layout->addWidget(grid, 1);
    if (foot != nullptr) {
        layout->addWidget(foot);
    }
    grid->SetDataSource(DataSource1);

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = PopupMenu1->AddItem(QStringLiteral("Pesquisar1"), searchCaption, Qt::Key_F3);
    PopupMenu1->AddSeparator();
    OK1 = PopupMenu1->AddItem(QStringLiteral("OK1"), QStringLiteral("OK"), Qt::Key_Return);
    Cancela1 =
        PopupMenu1->AddItem(QStringLiteral("Cancela1"), QStringLiteral("Cancela"), Qt::Key_Escape);
    TPopupMenu::Attach(*this, PopupMenu1);
    TPopupMenu::Attach(*grid, PopupMenu1);
    OK1->OnClick = [this](QObject* sender) { OK1Click(sender); };
    Cancela1->OnClick = [this](QObject* sender) { Cancela1Click(sender); };

    PopupMenu2 = new TPopupMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
}

TMenuItem* TLookupForm::AddBarCommand(const QString& name, const QString& caption,
                                      QWidget& control) {
    TMenuItem* item = PopupMenu2->AddItem(name, caption, Qt::Key_Return);
    TPopupMenu::Attach(control, PopupMenu2);
    return item;
}

void TLookupForm::B_OKClick(QObject* Sender) {
    SetModalResult(TModalResult::mrOk);
}

void TLookupForm::B_CancelaClick(QObject* Sender) {
    SetModalResult(TModalResult::mrCancel);
}

void TLookupForm::OK1Click(QObject* Sender) {
    B_OKClick(Sender);
}

void TLookupForm::Cancela1Click(QObject* Sender) {
    B_CancelaClick(Sender);
}

void TWordSearchForm::MakeSearchFields(QWidget* parent, const QStringList& operators) {
    ComboBox1 = MakeChoiceList(parent, QStringLiteral("ComboBox1"));
    ComboBox2 = MakeChoiceList(parent, QStringLiteral("ComboBox2"));
    ComboBox2->addItems(operators);
    Word_Search = new TEdit(parent);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->OnKeyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers shift) {
        Word_SearchKeyDown(sender, key, shift);
    };
}

void TWordSearchForm::MakeCaseRadios(QWidget* parent) {
    const CaseRadios radios = lookup::MakeCaseRadios(parent);
    RadioMaiuscula = radios.upper;
    RadioMinuscula = radios.lower;
    RadioIdentico = radios.asTyped;
}

void TWordSearchForm::FrameSearch(TDBGrid* grid, const QString& searchCaption,
                                  const QString& localizarCaption, QWidget& barControl,
                                  QWidget* foot) {
    Frame(grid, searchCaption, foot);
    Localizar1 = AddBarCommand(QStringLiteral("Localizar1"), localizarCaption, barControl);
    Pesquisar1->OnClick = [this](QObject* sender) { Pesquisar1Click(sender); };
    Localizar1->OnClick = [this](QObject* sender) { Localizar1Click(sender); };
}

QString TWordSearchForm::SearchFilterLine() const {
    const TCaseMode mode = CaseModeFor(RadioMaiuscula->isChecked(), RadioMinuscula->isChecked());
    return FilterLine(mode, ComboBox1->currentText(), ComboBox2->currentText(),
                      Word_Search->text());
}

QString TWordSearchForm::Predicado(const QString& operador, const QString& valor) const {
    return SearchCondition(operador, valor);
}

void TWordSearchForm::Word_SearchKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) {
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        Search(Sender);
    }
}

void TWordSearchForm::Pesquisar1Click(QObject* Sender) {
    Search(Sender);
}

void TWordSearchForm::Localizar1Click(QObject* Sender) {
    // A search that stops at the second row ends silently: the grid gets the focus all the same.
    try {
        Search(Sender);
    } catch (const EAbort&) {
        Grid()->setFocus(Qt::OtherFocusReason);
        throw;
    }
    Grid()->setFocus(Qt::OtherFocusReason);
}

}  // namespace kavro::lookup
