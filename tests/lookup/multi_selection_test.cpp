// The multi-selection lookup dialog driven as a user drives it: ticks, the selection buttons, the
// situation filter and its colours, against the real engine.
#include <QCheckBox>
#include <QHeaderView>
#include <QImage>
#include <QRadioButton>

#include "lookup/C_PesquisaGlobal5Report.h"
#include "lookup_test_support.h"
#include "platform/ui/db_table_view.h"
#include "platform/ui/panel.h"

namespace kavro::lookup::test {
namespace {

using platform::TDBTableView;
using platform::TModalResult;
using Report = TF_PesquisaGlobal5Report;

// People with an active flag: 2 and 4 are inactive.
const char* const kPeople[][3] = {
    {"1", "Ana", "1"},  {"2", "Bruno", "0"}, {"3", "Carla", "1"},
    {"4", "Davi", "0"}, {"5", "Elisa", "1"},
};
const QString kPeopleSql = QStringLiteral("SELECT 0 sel, id, name, ativo FROM kavro.person");

class MultiSelection : public LookupTest {
  protected:
    void SetUp() override {
        LookupTest::SetUp();
        db().execute("create table kavro.person (id number, name varchar2(40), ativo number)");
        for (const auto& p : kPeople) {
            db().execute("insert into kavro.person (id, name, ativo) values (:i, :n, :a)",
                         {{"i", engine::Value(std::stoi(p[0]))},
                          {"n", engine::Value(std::string(p[1]))},
                          {"a", engine::Value(std::stoi(p[2]))}});
        }
    }

    Report& Dialog() { return *F_PesquisaGlobal5Report; }

    // Opens the dialog with the parameters as set; `user` acts on the shown dialog.
    std::optional<QStringList> Run(const std::function<void(Report&)>& user) {
        script().ExpectModal(QStringLiteral("F_PesquisaGlobal5Report"), [this, user](QWidget& w) {
            w.activateWindow();
            QApplication::processEvents();
            user(Dialog());
        });
        return Dialog().Open();
    }
    // Multiple selection over the people, returning NAME (position 2 from 0).
    void SetPeople(const QString& sql = kPeopleSql) {
        Dialog().parametrosPesquisa.Sql = sql;
        Dialog().parametrosPesquisa.utilizaMultiplasSelecao = true;
        Dialog().parametrosPesquisa.ResultField = 2;
        Dialog().parametrosPesquisa.DefaultField = 2;  // NAME, once SEL and ATIVO are out
    }

    static QPoint CellCentre(TDBTableView& grid, int row, int column) {
        return grid.visualRect(grid.model()->index(row, column)).center();
    }
    static void ClickBox(TDBTableView& grid, int row) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(grid, row, 0));
    }
    static void Settle() {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
        }
    }
};

TEST_F(MultiSelection, TicksComeBackInResultOrderWithTheDoubleClickedRow) {
    SetPeople();
    Dialog().parametrosPesquisa.nomeCampoAtivo = QString();  // detected from the query's ATIVO
    const auto list = Run([&](Report& d) {
        d.chkInativos->click();  // all five rows: both boxes ticked, no situation condition
        Settle();
        EXPECT_EQ(d.Query->SQL().Lines().last(), QString());
        TDBTableView& grid = *d.cxGrid1DBTableView1;
        EXPECT_EQ(grid.CheckField(), 0);
        EXPECT_FALSE(d.pnlMultiplasSelecao->isHidden());
        EXPECT_TRUE(grid.isColumnHidden(3));  // the flag column
        EXPECT_EQ(d.ComboBox1->count(), 2);   // ID and NAME: SEL and ATIVO are not searched
        EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("NAME"));
        ClickBox(grid, 4);  // Elisa first, then Bruno
        ClickBox(grid, 1);
        ClickBox(grid, 3);  // Davi on and off again
        ClickBox(grid, 3);
        EXPECT_TRUE(grid.Checked(4) && grid.Checked(1) && !grid.Checked(3));
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(grid, 2, 2));
    });
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(*list, (QStringList{"Bruno", "Carla", "Elisa"}));
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join(u'\n').toStdString();
    // The ticks lived in the dialog's copy only.
    EXPECT_FALSE(Dialog().Query->Active());
    EXPECT_EQ(db().scalar("select count(*) from kavro.person"), engine::Value(5.0));
}

TEST_F(MultiSelection, SelectionButtonsAndSpaceActOnEveryRow) {
    SetPeople();
    const auto list = Run([&](Report& d) {
        d.chkInativos->click();
        Settle();
        TDBTableView& grid = *d.cxGrid1DBTableView1;
        QTest::mouseClick(d.b_SelecionarTodos, Qt::LeftButton);
        for (int row = 0; row < 5; ++row) {
            EXPECT_TRUE(grid.Checked(row)) << row;
        }
        QTest::mouseClick(d.b_DesmarcarTodos, Qt::LeftButton);
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_Down);  // Bruno
        QTest::keyClick(&grid, Qt::Key_Space);
        EXPECT_EQ(d.Query->RecNo(), 2);
        QTest::mouseClick(d.b_InverterSelecao, Qt::LeftButton);
        EXPECT_EQ(d.Query->RecNo(), 2);  // the current row stays
        QTest::mouseClick(d.B_OK, Qt::LeftButton);
    });
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(*list, (QStringList{"Ana", "Carla", "Davi", "Elisa"}));
}

// A result longer than the screen: the commands reach the rows the grid has not read yet.
TEST_F(MultiSelection, SelectionCommandsCoverRowsNotReadYet) {
    db().execute("create table kavro.digit (d number)");
    for (int d = 0; d < 10; ++d) {
        db().execute("insert into kavro.digit (d) values (:d)", {{"d", engine::Value(d)}});
    }
    db().execute(
        "insert into kavro.person (id, name, ativo) select 100 + a.d * 100 + b.d * 10 "
        "+ c.d, 'P' || (a.d * 100 + b.d * 10 + c.d), 1 from kavro.digit a, "
        "kavro.digit b, kavro.digit c");
    const int total = 1005;
    struct Case {
        const char* commands;  // S select all, D unselect all, I invert, 0 tick the first row
        int ticked;
        bool first;  // the first row is among them
    };
    const Case cases[] = {
        {"S", total, true},  {"SI", 0, false}, {"I", total, true},       {"II", 0, false},
        {"DI", total, true}, {"SD0", 1, true}, {"0I", total - 1, false}, {"SII", total, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commands);
        SetPeople();
        int readBeforeConfirming = 0;
        const auto list = Run([&](Report& d) {
            d.chkInativos->click();
            Settle();
            for (const char* command = c.commands; *command != 0; ++command) {
                switch (*command) {
                    case 'S':
                        QTest::mouseClick(d.b_SelecionarTodos, Qt::LeftButton);
                        break;
                    case 'D':
                        QTest::mouseClick(d.b_DesmarcarTodos, Qt::LeftButton);
                        break;
                    case 'I':
                        QTest::mouseClick(d.b_InverterSelecao, Qt::LeftButton);
                        break;
                    default:
                        ClickBox(*d.cxGrid1DBTableView1, 0);
                        break;
                }
            }
            readBeforeConfirming = d.Query->FetchedCount();
            QTest::mouseClick(d.B_OK, Qt::LeftButton);
        });
        ASSERT_TRUE(list.has_value());
        EXPECT_LT(readBeforeConfirming, 100);
        EXPECT_EQ(list->size(), c.ticked);
        EXPECT_EQ(list->contains(QStringLiteral("Ana")), c.first);
    }
}

TEST_F(MultiSelection, OneRowReturnsTheWholeRowAndWithoutMultipleSelectionTheCurrentRow) {
    SetPeople(QStringLiteral("SELECT 0 sel, id, name, ativo FROM kavro.person WHERE id = 3"));
    Dialog().parametrosPesquisa.DefaultField = 1;        // ID
    Dialog().parametrosPesquisa.DefaultOperator = 4;     // "="
    Dialog().Word_Search->setText(QStringLiteral("3"));  // as left by an earlier use
    // The search run by the showing finds the one row and confirms at once, untouched.
    script().ExpectModalClosingItself(QStringLiteral("F_PesquisaGlobal5Report"));
    auto list = Dialog().Open();
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(*list, (QStringList{"0", "3", "Carla", "1"}));

    Dialog().parametrosPesquisa.Sql = QStringLiteral("SELECT id, name FROM kavro.person");
    Dialog().Word_Search->clear();
    list = Run([&](Report& d) {
        EXPECT_TRUE(d.pnlMultiplasSelecao->isHidden());
        EXPECT_TRUE(d.pnlAtivo->isHidden());
        EXPECT_EQ(d.cxGrid1DBTableView1->CheckField(), -1);
        EXPECT_EQ(d.ComboBox2->currentText(), QStringLiteral("Contendo"));  // the default
        Press(d.cxGrid1DBTableView1, Qt::Key_Down);
        Press(d.cxGrid1DBTableView1, Qt::Key_Return);
    });
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(*list, (QStringList{"2", "Bruno"}));
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join(u'\n').toStdString();
}

TEST_F(MultiSelection, CancelReturnsNoListAndTheNextCallRunsWithTheDefaults) {
    SetPeople();
    Dialog().parametrosPesquisa.EscondeCheckAtivoInativo = true;
    const auto cancelled = Run([&](Report& d) {
        EXPECT_FALSE(d.pnlAtivo->isHidden());
        EXPECT_TRUE(d.chkAtivos->isHidden());
        ClickBox(*d.cxGrid1DBTableView1, 0);
        Press(d.cxGrid1DBTableView1, Qt::Key_Escape);
    });
    EXPECT_FALSE(cancelled.has_value());
    const TParametrosPesquisa& p = Dialog().parametrosPesquisa;
    EXPECT_TRUE(p.Sql.isEmpty());
    EXPECT_EQ(p.ResultField, Variant(1));
    EXPECT_EQ(p.DefaultField, Variant(2));
    EXPECT_EQ(p.DefaultOperator, Variant(3));
    EXPECT_TRUE(p.nomeCampoAtivo.isEmpty());
    EXPECT_FALSE(p.utilizaMultiplasSelecao);
    EXPECT_FALSE(p.EscondeCheckAtivoInativo);

    // Only the query is set again: one column fewer, no ticks, no situation filter.
    Dialog().parametrosPesquisa.Sql = QStringLiteral("SELECT id, name FROM kavro.person");
    const auto list = Run([&](Report& d) {
        EXPECT_TRUE(d.pnlAtivo->isHidden());
        EXPECT_EQ(d.cxGrid1DBTableView1->ColumnCount(), 2);
        EXPECT_FALSE(d.cxGrid1DBTableView1->isColumnHidden(1));
        QTest::mouseClick(d.B_Cancela, Qt::LeftButton);
    });
    EXPECT_FALSE(list.has_value());
}

TEST_F(MultiSelection, SituationBoxesFilterAndNeitherTickedGivesTheMessage) {
    SetPeople();
    Run([&](Report& d) {
        // The showing ticks "Ativos" only.
        EXPECT_TRUE(d.chkAtivos->isChecked());
        EXPECT_FALSE(d.chkInativos->isChecked());
        EXPECT_EQ(Values(*d.Query, QStringLiteral("ID")), (QStringList{"1", "3", "5"}));
        d.chkInativos->click();
        d.chkAtivos->click();
        EXPECT_EQ(Values(*d.Query, QStringLiteral("ID")), (QStringList{"2", "4"}));
        EXPECT_EQ(d.Query->SQL().Lines().last(), QStringLiteral(" AND ATIVO = 0 "));
        const QStringList before = d.Query->SQL().Lines();
        script().ExpectMessageBox(Report::SituationMessage(), TModalResult::mrOk);
        d.chkInativos->click();
        EXPECT_FALSE(script().Pending());
        EXPECT_EQ(d.Query->SQL().Lines(), before);
        QTest::mouseClick(d.B_Cancela, Qt::LeftButton);
    });
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join(u'\n').toStdString();
}

TEST_F(MultiSelection, InactiveRowsArePaintedRedOnlyWithTheSituationPanelShown) {
    const auto redRows = [](Report& d) {
        TDBTableView& grid = *d.cxGrid1DBTableView1;
        Settle();
        const QImage image = grid.viewport()->grab().toImage();
        QList<int> rows;
        for (int row = 0; row < grid.model()->rowCount(); ++row) {
            const QRect cell = grid.visualRect(grid.model()->index(row, 2));
            bool red = false;
            for (int y = cell.top(); y <= cell.bottom() && !red; ++y) {
                for (int x = cell.left(); x <= cell.right() && !red; ++x) {
                    const QColor c = image.pixelColor(x, y);
                    red = c.red() > 180 && c.green() < 90 && c.blue() < 90;
                }
            }
            if (red) {
                rows.append(row);
            }
        }
        return rows;
    };
    SetPeople();
    Run([&](Report& d) {
        d.chkInativos->click();  // all rows, the first current
        EXPECT_EQ(redRows(d), (QList<int>{1, 3}));
        TDBTableView& grid = *d.cxGrid1DBTableView1;
        const platform::TCellColors current = grid.CellColors(0, 2);
        EXPECT_EQ(current.Text, QColor(Qt::white));
        EXPECT_EQ(current.Background, QColor(10, 36, 106));
        Press(&grid, Qt::Key_Down);  // the inactive current row is white on navy
        EXPECT_EQ(grid.CellColors(1, 2).Text, QColor(Qt::white));
        EXPECT_EQ(grid.CellColors(0, 2).Text, QColor(Qt::black));
        EXPECT_EQ(grid.CellColors(3, 2).Text, QColor(Qt::red));
        QTest::mouseClick(d.B_Cancela, Qt::LeftButton);
    });
    // A query without the flag: no situation panel, nothing red.
    SetPeople(QStringLiteral("SELECT 0 sel, id, name FROM kavro.person"));
    Run([&](Report& d) {
        EXPECT_TRUE(d.pnlAtivo->isHidden());
        EXPECT_EQ(Values(*d.Query, QStringLiteral("ID")).size(), 5);
        EXPECT_TRUE(redRows(d).isEmpty());
        EXPECT_EQ(d.cxGrid1DBTableView1->CellColors(1, 2).Text, QColor(Qt::black));
        QTest::mouseClick(d.B_Cancela, Qt::LeftButton);
    });
}

TEST_F(MultiSelection, OpenNeverLetsAFailureOut) {
    SetPeople(QStringLiteral("SELECT 0 sel, id FROM kavro.no_such_table"));
    std::optional<QStringList> list;
    EXPECT_NO_THROW(list = Dialog().Open());
    EXPECT_FALSE(list.has_value());
    EXPECT_TRUE(Dialog().parametrosPesquisa.Sql.isEmpty());
    EXPECT_FALSE(Dialog().Query->Active());
    EXPECT_FALSE(Dialog().isVisible());
}

TEST_F(MultiSelection, ColumnsFollowEachQueryAndManySizeToTheirContents) {
    Dialog().parametrosPesquisa.Sql = QStringLiteral(
        "SELECT id, name, id * 2 twice, id * 3 thrice, name || '!' loud, 'x' c6, 'y' c7, 'z' c8, "
        "'w' c9, 'v' c10, 'u' c11 FROM kavro.person");
    Run([&](Report& d) {
        TDBTableView& grid = *d.cxGrid1DBTableView1;
        EXPECT_EQ(grid.ColumnCount(), 11);  // more than nine: every column is made
        for (int i = 0; i < 11; ++i) {
            EXPECT_FALSE(grid.isColumnHidden(i)) << i;
        }
        EXPECT_TRUE(grid.FitContents());
        QTest::mouseClick(d.B_Cancela, Qt::LeftButton);
    });
    Dialog().parametrosPesquisa.Sql = QStringLiteral("SELECT id, name FROM kavro.person");
    Run([&](Report& d) {
        TDBTableView& grid = *d.cxGrid1DBTableView1;
        EXPECT_EQ(grid.ColumnCount(), 2);
        EXPECT_FALSE(grid.FitContents());
        EXPECT_EQ(grid.horizontalHeader()->sectionResizeMode(1), QHeaderView::Stretch);
        QTest::mouseClick(d.B_Cancela, Qt::LeftButton);
    });
}

}  // namespace
}  // namespace kavro::lookup::test
