// The two older lookup dialogs and the title-click ordering, driven as a user drives them against
// the real engine.
#include <QHeaderView>
#include <QRadioButton>

#include "lookup/C_PesquisaGlobal.h"
#include "lookup/C_PesquisaGlobal2.h"
#include "lookup/ordena_grid.h"
#include "lookup_test_support.h"
#include "platform/db/params.h"
#include "platform/ui/panel.h"
#include "platform/ui/popup_menu.h"

namespace kavro::lookup::test {
namespace {

using platform::TModalResult;

void ClickTitle(platform::TDBGrid& grid, int column) {
    QHeaderView* header = grid.horizontalHeader();
    const int middle = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(middle, 5));
}

class VariantDialogs : public LookupTest {
  protected:
    // Calls Open of the named dialog; `user` acts on the shown dialog and must close it.
    template <class Dialog, class Call>
    Variant Run(Dialog& dialog, Call&& call, const std::function<void(Dialog&)>& user) {
        script().ExpectModal(dialog.objectName(), [&dialog, user](QWidget& window) {
            window.activateWindow();
            QApplication::processEvents();
            user(dialog);
        });
        return call();
    }

    Variant RunGlobal2(int defaultOperator, pgStyle style,
                       const std::function<void(TF_PesquisaGlobal2&)>& user,
                       const QString& sql = kItemsSql) {
        TF_PesquisaGlobal2& d = *F_PesquisaGlobal2;
        return Run<TF_PesquisaGlobal2>(
            d, [&] { return d.Open(sql, 1, 2, defaultOperator, style); }, user);
    }

    // The items whose name matches the search pattern, ordered by the caller.
    static void PrepareGlobal(const QString& sql, bool wordSearch, int resultField = 1) {
        TF_PesquisaGlobal& d = *F_PesquisaGlobal;
        d.Query->SQL().Assign({sql});
        d.WordSearch = wordSearch;
        d.ResultField = resultField;
    }
    Variant RunGlobal(const std::function<void(TF_PesquisaGlobal&)>& user) {
        TF_PesquisaGlobal& d = *F_PesquisaGlobal;
        return Run<TF_PesquisaGlobal>(
            d, [&] { return d.Open(); }, user);
    }
};

const QString kPatternSql = QStringLiteral(
    "SELECT id, name FROM kavro.item\nWHERE Upper(name) LIKE :WordSearch\nORDER BY id");

TEST_F(VariantDialogs, Global2StartsOnContendoListsRowIdAndStaysOpenOnOneRow) {
    const QString sql = QStringLiteral("SELECT rowid, id, name FROM kavro.item");
    const Variant result = RunGlobal2(
        1, pgWordSearch,
        [&](TF_PesquisaGlobal2& d) {
            EXPECT_EQ(d.ComboBox2->currentText(), QStringLiteral("Contendo"));
            EXPECT_EQ(d.ComboBox1->count(), 3);
            EXPECT_EQ(d.ComboBox1->itemText(0), QStringLiteral("ROWID"));
            EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("ID"));
            EXPECT_TRUE(d.DBGrid1->Columns(0).Visible);
            EXPECT_TRUE(d.Word_Search->hasFocus());
            d.ComboBox1->setCurrentIndex(2);  // NAME
            Type(d.Word_Search, QStringLiteral("zet"));
            QTest::keyClick(d.Word_Search, Qt::Key_Return);
            // One row found: the dialog stays open with it, and the grid has the focus.
            ASSERT_TRUE(d.isVisible());
            EXPECT_EQ(Values(*d.Query, QStringLiteral("ID")), QStringList{"11"});
            EXPECT_TRUE(d.DBGrid1->hasFocus());
            Press(d.DBGrid1, Qt::Key_Return);
        },
        sql);
    EXPECT_FALSE(result.IsNull());  // the ROWID of item 11, the first column
    EXPECT_EQ(result, Variant([&] {
                  const engine::Value v = db().scalar("select rowid from kavro.item where id = 11");
                  return v.isInteger() ? Variant(v.asInteger()) : Variant(v.asFloat());
              }()));
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join(u'\n').toStdString();
}

TEST_F(VariantDialogs, Global2SearchesFromAnyControlOfTheBarAndOrdersWithTheFilter) {
    const Variant result = RunGlobal2(4, pgWordSearch, [&](TF_PesquisaGlobal2& d) {
        EXPECT_EQ(d.ComboBox2->currentText(), QStringLiteral("="));
        d.ComboBox2->setCurrentIndex(0);  // Contendo
        d.Word_Search->setText(QStringLiteral("caf"));
        // Enter on a radio button of the search bar searches too, then the grid has the focus.
        Press(d.RadioMaiuscula, Qt::Key_Return);
        EXPECT_EQ(Values(*d.Query, QStringLiteral("ID")), (QStringList{"5", "6", "10"}));
        EXPECT_TRUE(d.DBGrid1->hasFocus());
        ClickTitle(*d.DBGrid1, 1);  // NAME, ascending; the filter stays
        EXPECT_EQ(Values(*d.Query, QStringLiteral("ID")), (QStringList{"10", "5", "6"}));
        // F3 anywhere searches again; the ordering stays.
        d.RadioIdentico->click();
        Press(d.DBGrid1, Qt::Key_F3);
        EXPECT_TRUE(Values(*d.Query, QStringLiteral("ID")).isEmpty());
        Press(d.DBGrid1, Qt::Key_Escape);
    });
    EXPECT_TRUE(result.IsNull());
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join(u'\n').toStdString();
    // A pick-only call hides the bar; F3 does nothing; Enter in the grid confirms.
    const Variant picked = RunGlobal2(1, pgSingle, [&](TF_PesquisaGlobal2& d) {
        EXPECT_TRUE(d.Panel1->isHidden());
        Press(d.DBGrid1, Qt::Key_F3);
        EXPECT_EQ(d.Query->SQL().Count(), 5);
        Press(d.DBGrid1, Qt::Key_Down);
        Press(d.DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(picked, Variant(2.0));
}

TEST_F(VariantDialogs, GlobalOrdersByTitleAscendingDescendingAscendingKeepingFilterAndParameter) {
    PrepareGlobal(kPatternSql, true);
    RunGlobal([&](TF_PesquisaGlobal& d) {
        // The designed "%" is gone; the empty pattern matches every name.
        EXPECT_TRUE(d.Word_Search->text().isEmpty());
        EXPECT_EQ(Values(*d.Query, QStringLiteral("ID")).size(), 12);
        d.RadioButton2->click();  // Iniciado por
        Type(d.Word_Search, QStringLiteral("caf"));
        QTest::mouseClick(d.B_Pesquisa, Qt::LeftButton);
        EXPECT_EQ(d.Query->ParamByName(QStringLiteral("WordSearch")).AsString(),
                  QStringLiteral("CAF%"));
        EXPECT_EQ(Values(*d.Query, QStringLiteral("ID")), (QStringList{"5", "6", "10"}));

        const QStringList expected[] = {{"10", "5", "6"}, {"6", "5", "10"}, {"10", "5", "6"}};
        for (const QStringList& ids : expected) {
            ClickTitle(*d.DBGrid1, 1);  // NAME
            EXPECT_EQ(Values(*d.Query, QStringLiteral("ID")), ids);
            EXPECT_EQ(d.Query->ParamByName(QStringLiteral("WordSearch")).AsString(),
                      QStringLiteral("CAF%"));
        }
        const QString statement = d.Query->SQL().Text();
        EXPECT_TRUE(statement.contains(QStringLiteral("where Upper(name) LIKE :WordSearch")))
            << statement.toStdString();
        EXPECT_EQ(statement.count(QStringLiteral("order by"), Qt::CaseInsensitive), 1);
        Press(d.DBGrid1, Qt::Key_Escape);
    });
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join(u'\n').toStdString();
    // The statement stays ordered for the next call until the caller replaces it.
    EXPECT_TRUE(F_PesquisaGlobal->Query->SQL().Text().contains(QStringLiteral("\"NAME\" ASC")));
}

TEST_F(VariantDialogs, AFailingOrderingSaysErroNoFiltroAndRestoresTheStatement) {
    // The text rule splits at the first "order by", here inside a literal: the reordered
    // statement is broken.
    const QString sql =
        QStringLiteral("SELECT id, name FROM kavro.item WHERE name <> 'order by' AND id < 4");
    PrepareGlobal(sql, false);
    const Variant result = RunGlobal([&](TF_PesquisaGlobal& d) {
        EXPECT_TRUE(d.Panel1->isHidden());
        EXPECT_FALSE(d.Pesquisar1->isEnabled());
        script().ExpectMessageBox(FilterErrorMessage(), TModalResult::mrOk);
        ClickTitle(*d.DBGrid1, 1);
        EXPECT_FALSE(script().Pending());
        EXPECT_EQ(d.Query->SQL().Lines(), QStringList{sql});
        EXPECT_TRUE(d.Query->Active());
        EXPECT_EQ(Values(*d.Query, QStringLiteral("ID")), (QStringList{"1", "2", "3"}));
        Press(d.DBGrid1, Qt::Key_Down);
        Press(d.DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(result, Variant(2.0));
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join(u'\n').toStdString();
    EXPECT_EQ(script().Boxes().back().kind, platform::TMsgDlgType::mtError);
}

TEST_F(VariantDialogs, GlobalGivesTheChosenRowAndKeepsItOverACancel) {
    PrepareGlobal(kPatternSql, true, 2);
    const Variant name = RunGlobal([&](TF_PesquisaGlobal& d) {
        d.RadioButton1->click();  // Conteúdo: letters a to z in capitals, accents as typed
        Type(d.Word_Search, QStringLiteral("  brien "));
        Press(d.Word_Search, Qt::Key_Return);  // the bar's Enter searches, then the grid
        EXPECT_EQ(d.Query->ParamByName(QStringLiteral("WordSearch")).AsString(),
                  QStringLiteral("%BRIEN%"));
        EXPECT_TRUE(d.DBGrid1->hasFocus());
        const platform::TDBGrid& grid = *d.DBGrid1;
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {},
                           grid.visualRect(grid.model()->index(0, 1)).center());
    });
    EXPECT_EQ(name, Variant(QStringLiteral("O'Brien")));
    TF_PesquisaGlobal& d = *F_PesquisaGlobal;
    EXPECT_FALSE(d.Query->Active());
    EXPECT_EQ(d.GetResults(1), Variant(7.0));
    EXPECT_EQ(d.GetResults(2), Variant(QStringLiteral("O'Brien")));
    for (const int outside : {0, 3, -1}) {
        EXPECT_THROW(d.GetResults(outside), std::out_of_range) << outside;
    }

    const Variant cancelled = RunGlobal([&](TF_PesquisaGlobal& d) {
        Type(d.Word_Search, QStringLiteral("açú"));
        QTest::mouseClick(d.B_Pesquisa, Qt::LeftButton);
        EXPECT_EQ(d.Query->ParamByName(QStringLiteral("WordSearch")).AsString(),
                  QStringLiteral("%Açú%"));
        EXPECT_TRUE(Values(*d.Query, QStringLiteral("ID")).isEmpty());
        QTest::mouseClick(d.B_Cancela, Qt::LeftButton);
    });
    EXPECT_TRUE(cancelled.IsNull());
    EXPECT_EQ(d.GetResults(2), Variant(QStringLiteral("O'Brien")));
}

TEST(OrderedStatement, SplitsAtTheFirstWhereAndOrderByAndTogglesTheDirection) {
    struct Case {
        QString text;
        QString field;
        QString statement;
    };
    const QString asc = QStringLiteral(" ASC /* ORDER ASC */");
    const QString desc = QStringLiteral(" DESC /* ORDER DESC */");
    const Case cases[] = {
        {"SELECT a FROM t\n", "A", "SELECT a FROM t\n order by \"A\"" + asc},
        {"SELECT a FROM t\nWHERE a > :x\n", "A",
         "SELECT a FROM t\n where a > :x order by \"A\"" + asc},
        {"SELECT a FROM t\nORDER BY b\n", "A", "SELECT a FROM t\n order by \"A\"" + asc},
        {"SELECT a FROM t\nWhere a > 1\nOrder By b DESC\n", "B",
         "SELECT a FROM t\n where a > 1 order by \"B\"" + asc},
        // The same column again turns the direction, and back.
        {"SELECT a FROM t where a > 1 order by \"A\"" + asc + "\n", "A",
         "SELECT a FROM t where a > 1 order by \"A\"" + desc},
        {"SELECT a FROM t where a > 1 order by \"A\"" + desc + "\n", "A",
         "SELECT a FROM t where a > 1 order by \"A\"" + asc},
        // Another column starts ascending.
        {"SELECT a FROM t order by \"A\"" + asc + "\n", "B",
         "SELECT a FROM t order by \"B\"" + asc},
        // Ordered by the bare quoted name: that is ascending already, so the click descends.
        {"SELECT a FROM t\nORDER BY \"A\"\n", "A", "SELECT a FROM t\n order by \"A\"" + desc},
        // A double quote inside the name is doubled.
        {"SELECT 1 \"X\"\"Y\" FROM dual\n", "X\"Y",
         "SELECT 1 \"X\"\"Y\" FROM dual\n order by \"X\"\"Y\"" + asc},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OrderedStatement(c.text, c.field), c.statement) << c.text.toStdString();
    }
}

}  // namespace
}  // namespace kavro::lookup::test
