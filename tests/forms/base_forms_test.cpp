// The dialog-style base forms: their layout, the Enter rule with real key events, Esc through
// B_Sair (also when a descendant rebinds it), the search button's focus rule, and the title-click
// ordering of a consultation grid over a real query on the engine.
#include <QApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "forms/C_Consult_Form5.h"
#include "forms/C_Print_Form5.h"
#include "forms/C_Single_Form5.h"
#include "forms/title_order.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/edit.h"
#include "platform/ui/events.h"
#include "platform/ui/grid_site.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/screen.h"
#include "platform/ui/tool_bar.h"
#include "platform/ui/ui_test_support.h"
#include "support/test_database.h"

namespace kavro::forms::test {
namespace {

using platform::Application;
using platform::TColumn;
using platform::TCursor;
using platform::TDBGrid;
using platform::TEdit;
using platform::TSpeedButton;

// OrderedByColumn finds its sections by these exact marker lines. The cases below show the rules:
// case matters, a marker inside a longer line counts, the last marker line wins, and the first
// line alone does not count.
const QString kWhere = QStringLiteral("/* Clausula WHERE */");
const QString kOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// A consultation form as descendants make one: two edit boxes, a memo and a grid over a query
// on the database alias, its title click bound to CliqueTitulo.
class ProbeConsult : public TF_Consult_Form5 {
  public:
    // The query names the alias "Data_Base", the name the fixture gives database_, so it runs on
    // the test database. Title clicks go to CliqueTitulo. The grid's key handler records what it
    // receives, so tests can show Enter still reaches the grid as '\r'.
    explicit ProbeConsult(QWidget* owner) : TF_Consult_Form5(owner) {
        first = AddEdit(QStringLiteral("first"));
        second = AddEdit(QStringLiteral("second"));
        memo = new QPlainTextEdit(this);
        FormLayout().addWidget(memo);
        query = new platform::TQuery(this);
        query->SetDatabaseName(QStringLiteral("Data_Base"));
        source = new platform::TDataSource(this);
        source->SetDataSet(query);
        grid = new TDBGrid(this);
        grid->SetDataSource(source);
        FormLayout().addWidget(grid, 1);
        grid->OnTitleClick = [this](const TColumn& column) { CliqueTitulo(*grid, column); };
        grid->OnKeyPress = [this](QObject*, QChar& key) { gridKeys.push_back(key); };
        // The size is set here because the form is sizeable: the layout test checks that the tool
        // strip spans this width.
        resize(500, 400);
    }

    // Lets a test add a control to the body after construction, as the grid-site test does.
    void AddToBody(QWidget* control) { FormLayout().addWidget(control); }

    // Each edit adds its own name to `exits` when it loses the focus.
    TEdit* AddEdit(const QString& name) {
        auto* edit = new TEdit(this);
        edit->setObjectName(name);
        FormLayout().addWidget(edit);
        edit->OnExit = [this, name](QObject*) { exits.push_back(name.toStdString()); };
        return edit;
    }

    // Runs the base handler first, then records what was focused afterwards. The search test
    // expects nullptr, meaning the base took the focus before returning.
    void B_LocalizaClick(QObject* Sender) override {
        TF_Consult_Form5::B_LocalizaClick(Sender);
        searchSawFocus = ActiveControl();
    }

    TEdit* first = nullptr;
    TEdit* second = nullptr;
    QPlainTextEdit* memo = nullptr;
    platform::TQuery* query = nullptr;
    platform::TDataSource* source = nullptr;
    TDBGrid* grid = nullptr;
    std::vector<QChar> gridKeys;
    std::vector<std::string> exits;
    // Starts as a non-null marker value that is never dereferenced, so a null reading can only
    // come from the override having run.
    QWidget* searchSawFocus = reinterpret_cast<QWidget*>(1);
};

class BaseFormsTest : public platform::test::UiTest {
  protected:
    // Three rows whose name order (apple 2, banana 3, carrot 1) differs from their id order, so an
    // ORDER BY on either column shows in Ids(). The collector also records the screen cursor as it
    // stood while the exception was being handled.
    void SetUp() override {
        UiTest::SetUp();
        db_.execute("create table kavro.item (id number, name varchar2(40))");
        const std::pair<int, const char*> items[] = {{1, "carrot"}, {2, "apple"}, {3, "banana"}};
        for (const auto& [id, name] : items) {
            db_.execute("insert into kavro.item (id, name) values (:id, :name)",
                        {{"id", engine::Value(id)}, {"name", engine::Value(std::string(name))}});
        }
        database_.setObjectName(QStringLiteral("Database1"));
        database_.SetDatabaseName(QStringLiteral("Data_Base"));
        // database_ works on db_'s connection under the alias the probe's query asks for.
        database_.AttachHandle(db_.handle());
        Application().OnException = [this](QObject*, const std::exception& e) {
            errors_.push_back(e.what());
            cursorInHandler_ = Application().Screen().Cursor();
        };
        form_ = platform::TForm::Create<ProbeConsult>(Application().Owner());
    }
    // The form, and with it its query, is deleted before the handle is detached, so the query
    // never outlives the connection it ran on.
    void TearDown() override {
        delete form_.data();
        database_.DetachHandle();
        UiTest::TearDown();
    }

    void ShowActive() { platform::test::ShowActive(*form_); }

    // Replaces the whole statement and opens it; the grid takes its columns from the result.
    void OpenItems(const QStringList& lines) {
        form_->query->SQL().Assign(lines);
        form_->query->Open();
    }
    // The ids of the grid's query, in the order it returns them.
    std::vector<int> Ids() {
        // Walks the query from First to Eof, leaving its cursor at the end.
        std::vector<int> ids;
        for (form_->query->First(); !form_->query->Eof(); form_->query->Next()) {
            ids.push_back(int(form_->query->Fields(0).AsInteger()));
        }
        return ids;
    }
    // A real mouse click on the title of the grid's column `index`.
    void ClickTitle(int index) {
        // Clicks 4 pixels inside the section's left edge at mid-height. Header mouse events go to
        // its viewport, which is the coordinate system sectionViewportPosition uses.
        QHeaderView* titles = form_->grid->horizontalHeader();
        const QPoint inside(titles->sectionViewportPosition(index) + 4, titles->height() / 2);
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, inside);
    }

    kavro::test::TestDatabase db_;
    platform::TDatabase database_;
    QPointer<ProbeConsult> form_;
    std::vector<std::string> errors_;
    TCursor cursorInHandler_ = TCursor::crDefault;
};

// --- layout --------------------------------------------------------------------------------

TEST_F(BaseFormsTest, GlobalFormIsAFixedWindowWithTheStripAndItsParts) {
    QPointer<TF_Global_Form5> global =
        platform::TForm::Create<TF_Global_Form5>(Application().Owner());
    platform::test::ShowActive(*global);
    EXPECT_EQ(global->Caption(), QStringLiteral("<Inserir um Título>"));
    // min equal to max is how the form shows it is not sizeable. The tool strip is checked against
    // the same width.
    EXPECT_EQ(global->size(), QSize(398, 210));
    EXPECT_EQ(global->minimumSize(), global->maximumSize());  // not sizeable
    EXPECT_EQ(global->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(global->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_FALSE(global->KeyPreview());
    EXPECT_EQ(global->Panel_ToolBar->objectName(), QStringLiteral("Panel_ToolBar"));
    EXPECT_EQ(global->Panel_ToolBar->geometry(), QRect(0, 0, 398, 37));
    EXPECT_EQ(global->Panel_TopToolBar->height(), 5);
    EXPECT_EQ(global->ToolBar1->objectName(), QStringLiteral("ToolBar1"));
    EXPECT_EQ(global->ToolBar1->height(), 30);
    EXPECT_EQ(global->Bevel_Panel->objectName(), QStringLiteral("Bevel_Panel"));
    EXPECT_EQ(global->Panel_Separator_1->parentWidget(), global->ToolBar1);
    EXPECT_EQ(global->Panel_Separator_1->width(), 1);
    // Centred on the screen.
    const QPoint centre = global->screen()->availableGeometry().center();
    EXPECT_LE((global->frameGeometry().center() - centre).manhattanLength(), 2);
    delete global.data();
}

TEST_F(BaseFormsTest, ConsultFormButtonsInOrderWithCaptionsHintsAndGlyphs) {
    ShowActive();
    EXPECT_EQ(form_->Caption(), QStringLiteral("F_Consult_Form5"));
    EXPECT_TRUE(form_->KeyPreview());
    EXPECT_EQ(form_->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_NE(form_->minimumSize(), form_->maximumSize());  // sizeable
    EXPECT_TRUE(form_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(form_->Panel_ToolBar->width(), form_->width());  // the strip follows the form

    struct Expected {
        const char* name;
        const char* caption;
        const char* hint;
        bool visible;
    };
    // Listed in their expected left-to-right order. b_grafico exists and carries its glyph, but it
    // is hidden.
    const Expected buttons[] = {
        {"B_Sair", "&Sair", "Fechar a janela", true},
        {"B_Localiza", "&Localizar", "Localiza um registro", true},
        {"b_detalhe", "&Detalhes", "Exibir detalhes do item selecionado", true},
        {"b_imprime", "&Imprime", "Imprimir os dados da consulta", true},
        {"b_grafico", "&Gráfico", "Exibir o gráfico da consulta", false},
    };
    // Starts at -1 so the first visible button, at x 0, passes. Hidden buttons are skipped,
    // because their position says nothing about the order on screen.
    int left = -1;
    for (const Expected& e : buttons) {
        SCOPED_TRACE(e.name);
        auto* button = form_->FindComponent<TSpeedButton>(QString::fromUtf8(e.name));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->parentWidget(), form_->ToolBar1);
        EXPECT_EQ(button->Caption(), QString::fromUtf8(e.caption));
        EXPECT_EQ(button->Hint(), QString::fromUtf8(e.hint));
        EXPECT_EQ(button->isVisible(), e.visible);
        EXPECT_EQ(button->size(), QSize(65, 26));
        EXPECT_TRUE(button->font().bold());
        EXPECT_EQ(button->palette().color(QPalette::ButtonText), platform::Navy());
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        EXPECT_FALSE(button->icon().isNull());
        if (e.visible) {
            EXPECT_GT(button->x(), left);
            left = button->x();
        }
    }
    EXPECT_EQ(form_->B_Sair->x(), 0);  // at the left edge
    // ToolButton1 is an 8-pixel spacer between B_Sair and B_Localiza.
    EXPECT_EQ(form_->ToolButton1->width(), 8);
    EXPECT_GT(form_->ToolButton1->x(), form_->B_Sair->x());
    EXPECT_LT(form_->ToolButton1->x(), form_->B_Localiza->x());
    EXPECT_EQ(form_->PrintDialog1->objectName(), QStringLiteral("PrintDialog1"));
    ASSERT_NE(form_->Sair1, nullptr);
    // The menu caption's text before the tab is compared, and Esc is the item's shortcut.
    EXPECT_EQ(form_->Sair1->Caption().section(u'\t', 0, 0), QStringLiteral("&Sair"));
    EXPECT_EQ(form_->Sair1->ShortCut(), QKeyCombination(Qt::Key_Escape));
    EXPECT_EQ(platform::TPopupMenu::Of(*form_), form_->PopupMenu3);
}

TEST_F(BaseFormsTest, SingleFormHasOnlyItsExitButton) {
    QPointer<TF_Single_Form5> single =
        platform::TForm::Create<TF_Single_Form5>(Application().Owner());
    platform::test::ShowActive(*single);
    EXPECT_EQ(single->B_Sair->Hint(), QStringLiteral("Fechar a tela"));
    EXPECT_EQ(single->B_Sair->x(), 0);
    EXPECT_FALSE(single->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(single->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    // The strip holds exactly one speed button.
    EXPECT_EQ(single->ToolBar1->findChildren<TSpeedButton*>().size(), 1);
    delete single.data();
}

// --- Enter -----------------------------------------------------------------------------------

TEST_F(BaseFormsTest, EnterInAnEditMovesOnWithoutTypingIt) {
    ShowActive();
    form_->first->setFocus();
    form_->first->SetText(QStringLiteral("12"));
    QTest::keyClick(form_->first, Qt::Key_Return);
    EXPECT_TRUE(form_->second->hasFocus());
    EXPECT_EQ(form_->first->Text(), QStringLiteral("12"));
    // Moving the focus fires the edit's OnExit exactly once.
    EXPECT_EQ(form_->exits, std::vector<std::string>{"first"});
}

TEST_F(BaseFormsTest, EnterInAMemoIsANewLine) {
    ShowActive();
    form_->memo->setFocus();
    QTest::keyClicks(form_->memo, QStringLiteral("a"));
    QTest::keyClick(form_->memo, Qt::Key_Return);
    EXPECT_TRUE(form_->memo->hasFocus());
    EXPECT_EQ(form_->memo->toPlainText(), QStringLiteral("a\n"));
}

// Three columns (id, name, tens): from 1, Return goes to 2, then wraps to 0. gridKeys shows the
// grid's own key handler still sees both '\r' keys. With column 2 hidden, column 1 counts as last
// and wraps straight to 0.
TEST_F(BaseFormsTest, EnterInAGridMovesTheColumnRightWrappingAndTheGridGetsTheKey) {
    OpenItems({QStringLiteral("SELECT id, name, id * 10 AS tens FROM kavro.item")});
    ShowActive();
    form_->grid->setFocus();
    form_->grid->SetSelectedIndex(1);
    QTest::keyClick(form_->grid, Qt::Key_Return);
    EXPECT_EQ(form_->grid->SelectedIndex(), 2);
    QTest::keyClick(form_->grid, Qt::Key_Return);
    EXPECT_EQ(form_->grid->SelectedIndex(), 0);  // wrapped from the last column
    EXPECT_TRUE(form_->grid->hasFocus());
    EXPECT_EQ(form_->gridKeys, (std::vector<QChar>{u'\r', u'\r'}));

    // A hidden last column is passed over: the last visible one wraps to the first.
    form_->grid->SetColumnVisible(2, false);
    form_->grid->SetSelectedIndex(1);
    QTest::keyClick(form_->grid, Qt::Key_Return);
    EXPECT_EQ(form_->grid->SelectedIndex(), 0);
}

// The grid kit's site keeps Enter on the base forms; the print form moves on from it.
TEST_F(BaseFormsTest, GridSiteKeepsEnterOnBaseFormsButNotOnThePrintForm) {
    // On the consult form the grid site keeps Enter: it keeps the focus and the selection, and its
    // handler sees one '\r'. On the print form the same Return moves the focus to the edit created
    // after the site.
    OpenItems({QStringLiteral("SELECT id, name FROM kavro.item")});
    auto* site = new platform::TcxGridSite(form_);
    site->SetDataSource(form_->source);
    form_->AddToBody(site);
    std::vector<QChar> siteKeys;
    site->OnKeyPress = [&](QObject*, QChar& key) { siteKeys.push_back(key); };
    ShowActive();
    site->setFocus();
    site->SetSelectedIndex(0);
    QTest::keyClick(site, Qt::Key_Return);
    EXPECT_TRUE(site->hasFocus());
    EXPECT_EQ(site->SelectedIndex(), 0);
    EXPECT_EQ(siteKeys, std::vector<QChar>{u'\r'});

    QPointer<TF_Print_Form5> print = platform::TForm::Create<TF_Print_Form5>(Application().Owner());
    auto* printSite = new platform::TcxGridSite(print);
    printSite->setGeometry(10, 50, 200, 80);
    auto* after = new TEdit(print);
    after->setGeometry(10, 140, 100, 20);
    platform::test::ShowActive(*print);
    printSite->setFocus();
    QTest::keyClick(printSite, Qt::Key_Return);
    EXPECT_TRUE(after->hasFocus());
    delete print.data();
}

// The print form moves on in a data grid by the grid's own column rule: hidden columns are
// passed over, going right and wrapping.
TEST_F(BaseFormsTest, EnterInADataGridOfThePrintFormSkipsHiddenColumns) {
    // Four columns with 0 and 2 hidden. From 1, Return skips 2 and lands on 3, then wraps past
    // hidden 0 back to 1. The view's current index agrees with the grid's selection.
    OpenItems({QStringLiteral("SELECT id AS item_key, id, name, id * 10 AS tens FROM kavro.item")});
    QPointer<TF_Print_Form5> print = platform::TForm::Create<TF_Print_Form5>(Application().Owner());
    auto* grid = new TDBGrid(print);
    grid->SetDataSource(form_->source);
    grid->setGeometry(10, 50, 400, 120);
    grid->SetColumnVisible(0, false);
    grid->SetColumnVisible(2, false);
    std::vector<QChar> keys;
    grid->OnKeyPress = [&](QObject*, QChar& key) { keys.push_back(key); };
    platform::test::ShowActive(*print);
    grid->setFocus();
    grid->SetSelectedIndex(1);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->SelectedIndex(), 3);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->SelectedIndex(), 1);  // wrapped past the hidden first column
    EXPECT_EQ(grid->currentIndex().column(), 1);
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(keys, (std::vector<QChar>{u'\r', u'\r'}));
    delete print.data();
}

// --- Esc -------------------------------------------------------------------------------------

TEST_F(BaseFormsTest, EscClosesAModalFormThroughBSair) {
    // The script runs once the modal form is up: it activates the form, focuses an edit and
    // presses Esc. ShowModal must return mrCancel, and Pending() false shows the script's
    // expectation was consumed.
    Script().ExpectModal(QStringLiteral("F_Consult_Form5"), [this](QWidget& window) {
        window.activateWindow();
        QApplication::processEvents();
        form_->first->setFocus();
        QTest::keyClick(form_->first, Qt::Key_Escape);
    });
    EXPECT_EQ(form_->ShowModal(), platform::TModalResult::mrCancel);
    EXPECT_FALSE(form_->isVisible());
    EXPECT_FALSE(Script().Pending());
}

// Esc calls whatever handler is bound to B_Sair, with B_Sair as sender. Closing belongs to the
// handler that was replaced, so the form stays visible, and the same holds with the focus in the
// grid.
TEST_F(BaseFormsTest, EscRunsWhatARebindingDescendantBoundToBSair) {
    int saves = 0;
    form_->B_Sair->OnClick = [&](QObject* sender) {
        EXPECT_EQ(sender, form_->B_Sair);
        ++saves;
    };
    ShowActive();
    form_->first->setFocus();
    QTest::keyClick(form_->first, Qt::Key_Escape);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(form_->isVisible());  // the rebound handler does not close
    form_->grid->setFocus();          // from any control of the form
    QTest::keyClick(form_->grid, Qt::Key_Escape);
    EXPECT_EQ(saves, 2);
}

// --- search button ---------------------------------------------------------------------------

TEST_F(BaseFormsTest, LocalizarTakesTheFocusSoTheEditsExitRunsFirst) {
    // A real mouse click on B_Localiza: only the focused edit's exit runs, and the override then
    // sees no active control.
    ShowActive();
    form_->second->setFocus();
    form_->exits.clear();
    QTest::mouseClick(form_->B_Localiza, Qt::LeftButton);
    EXPECT_EQ(form_->exits, std::vector<std::string>{"second"});
    EXPECT_EQ(form_->searchSawFocus, nullptr);
}

// --- title-click ordering --------------------------------------------------------------------

TEST(TitleOrderLines, SectionsReplacedOrAdded) {
    // With no usable marker, both markers and an ORDER BY line are appended. Otherwise everything
    // after the last ORDER BY marker becomes a single ORDER BY line. The field is put in double
    // quotes, with any quote inside it doubled, e.g. A"B becomes "A""B".
    struct Case {
        const char* what;
        QStringList lines;
        QString field;
        QStringList expected;
    };
    const QString select = QStringLiteral("SELECT id, name FROM kavro.item");
    const Case cases[] = {
        {"no markers: empty filter and ordering appended",
         {select},
         QStringLiteral("NAME"),
         {select, kWhere, kOrderBy, QStringLiteral("ORDER BY \"NAME\"")}},
        {"an ordering section of several lines goes whole",
         {select, kWhere, QStringLiteral("WHERE id > 0"), kOrderBy, QStringLiteral("ORDER BY"),
          QStringLiteral("  name DESC,"), QStringLiteral("  id")},
         QStringLiteral("ID"),
         {select, kWhere, QStringLiteral("WHERE id > 0"), kOrderBy,
          QStringLiteral("ORDER BY \"ID\"")}},
        {"the last marker line counts, marker text inside a longer line too",
         {select, QStringLiteral("  ") + kOrderBy + QStringLiteral(" old"), QStringLiteral("x"),
          kOrderBy, QStringLiteral("ORDER BY 2")},
         QStringLiteral("ID"),
         {select, QStringLiteral("  ") + kOrderBy + QStringLiteral(" old"), QStringLiteral("x"),
          kOrderBy, QStringLiteral("ORDER BY \"ID\"")}},
        {"a marker on the first line alone counts as absent",
         {kOrderBy + select},
         QStringLiteral("ID"),
         {kOrderBy + select, kWhere, kOrderBy, QStringLiteral("ORDER BY \"ID\"")}},
        {"the marker is case-sensitive",
         {select, QStringLiteral("/* clausula order by */")},
         QStringLiteral("ID"),
         {select, QStringLiteral("/* clausula order by */"), kWhere, kOrderBy,
          QStringLiteral("ORDER BY \"ID\"")}},
        {"a double quote in the name is doubled",
         {select},
         QStringLiteral("A\"B"),
         {select, kWhere, kOrderBy, QStringLiteral("ORDER BY \"A\"\"B\"")}},
    };
    // The trace names the failing case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(OrderedByColumn(c.lines, c.field), c.expected);
    }
}

// Clicking "name" orders by NAME: apple, banana, carrot gives ids 2, 3, 1. Clicking ID replaces
// that line rather than adding to it. A repeated click gives the same ascending order, and the
// cursor ends at crDefault.
TEST_F(BaseFormsTest, TitleClickOrdersTheQueryAndASecondClickReplacesTheOrdering) {
    const QStringList plain = {QStringLiteral("SELECT id, name"),
                               QStringLiteral("FROM kavro.item")};
    OpenItems(plain);
    ShowActive();
    ClickTitle(1);
    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(form_->query->SQL().Lines(),
              (plain + QStringList{kWhere, kOrderBy, QStringLiteral("ORDER BY \"NAME\"")}));
    EXPECT_TRUE(form_->query->Active());
    EXPECT_EQ(Ids(), (std::vector<int>{2, 3, 1}));

    ClickTitle(0);
    EXPECT_EQ(form_->query->SQL().Lines(),
              (plain + QStringList{kWhere, kOrderBy, QStringLiteral("ORDER BY \"ID\"")}));
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3}));
    ClickTitle(0);  // no toggling: the same order again
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Application().Screen().Cursor(), TCursor::crDefault);
}

TEST_F(BaseFormsTest, TitleClickReplacesAMultiLineOrderingAndKeepsTheFilter) {
    const QStringList head = {QStringLiteral("SELECT id, name FROM kavro.item"), kWhere,
                              QStringLiteral("WHERE id > 1")};
    // With filter id > 1 and name DESC, the query first returns 3 (banana) then 2 (apple). After
    // the click the filter section is kept, the three ordering lines become one, and the order
    // becomes 2, 3.
    OpenItems(head + QStringList{kOrderBy, QStringLiteral("ORDER BY"),
                                 QStringLiteral("  name DESC,"), QStringLiteral("  id")});
    EXPECT_EQ(Ids(), (std::vector<int>{3, 2}));
    ShowActive();
    ClickTitle(1);
    EXPECT_EQ(form_->query->SQL().Lines(),
              (head + QStringList{kOrderBy, QStringLiteral("ORDER BY \"NAME\"")}));
    EXPECT_EQ(Ids(), (std::vector<int>{2, 3}));
}

// A grid column whose field the statement does not have (the statement changed under it): the
// reopen fails on the way through the application object like any title click.
TEST_F(BaseFormsTest, TitleClickOnAColumnWithoutCounterpartReachesTheExceptionEvent) {
    const QStringList lines = {QStringLiteral("SELECT id, name FROM kavro.item")};
    OpenItems(lines);
    ShowActive();
    // A copy of the real column whose field is renamed to one the statement lacks.
    const TColumn name = form_->grid->Columns(1);
    TColumn stale = name;
    stale.FieldName = QStringLiteral("PRICE");
    // Dispatch returns false when the exception left the handler through the application's
    // exception event. By then the statement has already been rewritten with PRICE and the query
    // stays closed.
    EXPECT_FALSE(
        platform::Dispatch(form_->grid, [&] { form_->CliqueTitulo(*form_->grid, stale); }));
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(cursorInHandler_, TCursor::crDefault);  // restored on the way out
    EXPECT_EQ(Application().Screen().Cursor(), TCursor::crDefault);
    EXPECT_EQ(form_->query->SQL().Lines(),
              (lines + QStringList{kWhere, kOrderBy, QStringLiteral("ORDER BY \"PRICE\"")}));
    EXPECT_FALSE(form_->query->Active());
    EXPECT_TRUE(form_->isVisible());

    // The form goes on working: ordering on a real column opens the query again.
    form_->CliqueTitulo(*form_->grid, name);
    EXPECT_EQ(Ids(), (std::vector<int>{2, 3, 1}));
}

}  // namespace
}  // namespace kavro::forms::test
