// The lookup dialog driven as a user drives it: keys and clicks on the shown dialog, against the
// real engine through the library's database component.
#include <QHeaderView>
#include <QPointer>
#include <QRadioButton>
#include <QSignalSpy>

#include "errors/U_Erro.h"
#include "lookup_test_support.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edit.h"
#include "platform/ui/events.h"
#include "platform/ui/panel.h"
#include "platform/ui/popup_menu.h"

namespace kavro::lookup::test {
namespace {

using platform::Application;

// Returns a sorted copy so the expected ID lists can be written in plain string order, where "10"
// sorts before "2", as in {"1", "10", "2", "5", "6"}.
QStringList Sorted(QStringList values) {
    values.sort();
    return values;
}

// Clicks the middle of a column's header section, 5 pixels down. sectionViewportPosition gives the
// left edge in viewport coordinates, so the click lands correctly even when the header is
// scrolled; a section at 100 that is 80 wide is clicked at x = 140.
void ClickTitle(platform::TDBGrid& grid, int column) {
    QHeaderView* header = grid.horizontalHeader();
    const int middle = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(middle, 5));
}

class LookupDialog : public LookupTest {};

// Each case picks a case-mode radio button and an operator, then types and presses Enter. Exactly
// one match must close the dialog with that row's ID. Zero or several matches must leave it open
// with those rows in the grid and, once escaped, a null result.
TEST_F(LookupDialog, SearchesInEachCaseModeAndOperatorFindWhatTheUserExpects) {
    struct Case {
        const char* mode;  // radio button
        const char* op;
        QString typed;
        QStringList ids;  // found, in any order; two or more leave the dialog open
    };
    const Case cases[] = {
        {"RadioMaiuscula", "Contendo", QStringLiteral("abc"), {"12", "3", "4"}},
        {"RadioMaiuscula", "Iniciado", QStringLiteral("AÇÚCAR"), {"1", "2"}},
        // Small accented letters are not turned to capitals: they miss the capitalised column.
        {"RadioMaiuscula", "Iniciado", QStringLiteral("açúcar"), {}},
        {"RadioMinuscula", "Iniciado", QStringLiteral("açúcar"), {"1", "2"}},
        {"RadioMinuscula", "Finalizado", QStringLiteral("C"), {"3", "4"}},
        {"RadioIdentico", "Contendo", QStringLiteral("ab"), {"12", "3"}},
        {"RadioIdentico", "Finalizado", QStringLiteral("refinado"), {}},
        // Wildcards keep their LIKE meaning.
        {"RadioIdentico", "Contendo", QStringLiteral("100%"), {"10", "5"}},
        {"RadioIdentico", "Iniciado", QStringLiteral("Caf_ 1"), {"10", "5"}},
        {"RadioIdentico", "Iniciado", QStringLiteral("  Caf_ 1  "), {"10", "5"}},  // trimmed
        {"RadioIdentico", "=", QStringLiteral("abc"), {"3"}},
        {"RadioMaiuscula", "=", QStringLiteral("abc"), {"3", "4"}},
        {"RadioIdentico", "<", QStringLiteral("Açúcar"), {"2", "4"}},
        {"RadioIdentico", "<=", QStringLiteral("AÇÚCAR REFINADO"), {"2", "4"}},
        {"RadioIdentico", ">", QStringLiteral("xabcx"), {"11", "9"}},
        {"RadioIdentico", ">=", QStringLiteral("xabcx"), {"11", "12", "9"}},
        {"RadioMaiuscula",
         "<>",
         QStringLiteral("x"),
         {"1", "10", "11", "12", "2", "3", "4", "5", "6", "7", "8", "9"}},
    };
    // Each case runs its own Open call, so nothing found by one case carries over to the next
    // beyond the radio choice, which the next case sets again.
    for (const Case& c : cases) {
        // Labels any failure with the mode, the operator and the typed text, since one test runs
        // all the cases.
        SCOPED_TRACE(::testing::Message()
                     << c.mode << " " << c.op << " '" << c.typed.toStdString() << "'");
        QStringList found;
        bool open = false;
        const Variant result = RunItems([&](TF_PesquisaGlobal5& d) {
            d.findChild<QRadioButton*>(QString::fromLatin1(c.mode))->click();
            ChooseOperator(d, QString::fromUtf8(c.op));
            Search(d, c.typed);
            // Read before Escape, because Escape closes the dialog and a closed dialog is no
            // longer visible.
            open = d.isVisible();
            if (open) {
                // The rows are read while the dialog is still showing, because every call ends
                // with the query closed.
                found = Values(*d.Query, QStringLiteral("ID"));
                Press(d.DBGrid1, Qt::Key_Escape);
            }
        });
        EXPECT_TRUE(errors_.isEmpty()) << errors_.join(u'\n').toStdString();
        // One expected ID means the dialog closed by itself. The result is compared as text, e.g.
        // "3" for the exact "=" match on "abc".
        if (c.ids.size() == 1) {
            EXPECT_FALSE(open);
            EXPECT_EQ(result.ToString(), c.ids.front());
        } else {
            EXPECT_TRUE(open);
            EXPECT_EQ(Sorted(found), c.ids);
            EXPECT_TRUE(result.IsNull());
        }
    }
}

// Each typed value holds quotes, backslashes, an underscore, an accented letter or thousands of
// characters, and must find exactly its own row, e.g. "O'B" with Contendo finds only O'Brien, id
// 7.
TEST_F(LookupDialog, TypedValuesNeverChangeTheStatementAndFindTheirRows) {
    struct Case {
        const char* op;
        QString typed;
        double id;
    };
    // LongName().left(3998) is 3,998 x's, and with Iniciado it still matches only item 9.
    const Case cases[] = {
        {"Contendo", QStringLiteral("O'B"), 7},  {"=", QStringLiteral("O'Brien"), 7},
        {"Finalizado", QStringLiteral("\\"), 8}, {"Iniciado", QStringLiteral("C:\\dir\\"), 8},
        {"Contendo", QStringLiteral("é_m"), 6},  {"=", LongName(), 9},
        {"Iniciado", LongName().left(3998), 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.left(20).toStdString());
        const Variant result = RunItems([&](TF_PesquisaGlobal5& d) {
            d.RadioIdentico->click();
            ChooseOperator(d, QString::fromUtf8(c.op));
            Search(d, c.typed);
            // A visible dialog means the search did not narrow to one row; closing it lets Open
            // return so the loop goes on.
            if (d.isVisible()) {
                ADD_FAILURE() << "more or fewer than one row";
                d.Close();
            }
        });
        // The expected ID is built from a double, so the returned ID must compare equal as a
        // floating value, e.g. 7.0.
        EXPECT_EQ(result, Variant(c.id));
        EXPECT_TRUE(errors_.isEmpty()) << errors_.join(u'\n').toStdString();
    }
    // Statement-breaking texts stay literals.
    const Variant none = RunItems([&](TF_PesquisaGlobal5& d) {
        d.RadioIdentico->click();
        ChooseOperator(d, QStringLiteral("="));
        Search(d, QStringLiteral("x' OR '1'='1"));
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.Query->IsEmpty());
        Press(d.DBGrid1, Qt::Key_Return);
    });
    EXPECT_TRUE(none.IsNull());
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join(u'\n').toStdString();
    // Twelve rows remain (eleven listed items plus item 9), so the typed text altered nothing in
    // the table.
    EXPECT_EQ(db().scalar("select count(*) from kavro.item"), engine::Value(12.0));
}

// Exercises the three outcomes of a search: one row, several rows and none.
TEST_F(LookupDialog, OneRowClosesWithItsValueTwoLeaveTheFirstCurrentNoneAnEmptyGrid) {
    // With the default "Iniciado" and the identical mode, "zet" matches only "zeta", so the dialog
    // closes at once with id 11.
    const Variant one = RunItems([&](TF_PesquisaGlobal5& d) {
        d.RadioIdentico->click();
        Search(d, QStringLiteral("zet"));
    });
    EXPECT_EQ(one, Variant(11.0));

    // In capitals mode "caf" matches Café 100%, Café_moído and Cafe 1000 (ids 5, 6, 10), so the
    // dialog stays open on the first of them.
    const Variant first = RunItems([&](TF_PesquisaGlobal5& d) {
        d.RadioMaiuscula->click();  // the case mode outlives a call
        Search(d, QStringLiteral("caf"));
        ASSERT_TRUE(d.isVisible());
        EXPECT_EQ(d.Query->RecNo(), 1);
        EXPECT_EQ(d.DBGrid1->currentIndex().row(), 0);
        EXPECT_TRUE(d.DBGrid1->hasFocus());  // Enter in the search box moved on to the grid
        // Moving down from record 1 reaches record 2, id 6, which Enter then returns.
        Press(d.DBGrid1, Qt::Key_Down);
        EXPECT_EQ(d.Query->RecNo(), 2);
        Press(d.DBGrid1, Qt::Key_Return);  // Enter in the grid confirms
    });
    EXPECT_EQ(first, Variant(6.0));  // rows in the table's order: 5, 6, 10

    // Runs in the capitals mode left by the previous call, and nothing matches, so OK confirms an
    // empty grid and returns null.
    const Variant none = RunItems([&](TF_PesquisaGlobal5& d) {
        Search(d, QStringLiteral("nothing like it"));
        ASSERT_TRUE(d.isVisible());
        EXPECT_EQ(d.DBGrid1->model()->rowCount(), 0);
        QTest::mouseClick(d.B_OK, Qt::LeftButton);
    });
    EXPECT_TRUE(none.IsNull());
    EXPECT_TRUE(errors_.isEmpty());
}

// All four ways of dismissing the dialog must return null, while confirming a row returns its ID
// column (result field 1).
TEST_F(LookupDialog, CancelEscAndClosingReturnNullWhileOkAndDoubleClickReturnTheRow) {
    const std::vector<std::pair<const char*, std::function<void(TF_PesquisaGlobal5&)>>> ways = {
        {"cancel button",
         [](TF_PesquisaGlobal5& d) { QTest::mouseClick(d.B_Cancela, Qt::LeftButton); }},
        {"Esc in the search box",
         [](TF_PesquisaGlobal5& d) { Press(d.Word_Search, Qt::Key_Escape); }},
        {"Esc in the grid", [](TF_PesquisaGlobal5& d) { Press(d.DBGrid1, Qt::Key_Escape); }},
        {"closing the window", [](TF_PesquisaGlobal5& d) { d.close(); }},
    };
    // Each way closes a fresh call; the label names the way that failed.
    for (const auto& [way, close] : ways) {
        EXPECT_TRUE(RunItems(close).IsNull()) << way;
    }
    // From the first row, Down makes the second row (id 2) current.
    const auto secondRow = [](TF_PesquisaGlobal5& d) { Press(d.DBGrid1, Qt::Key_Down); };
    EXPECT_EQ(RunItems([&](TF_PesquisaGlobal5& d) {
                  secondRow(d);
                  QTest::mouseClick(d.B_OK, Qt::LeftButton);
              }),
              Variant(2.0));
    EXPECT_EQ(RunItems([&](TF_PesquisaGlobal5& d) {
                  secondRow(d);
                  Press(d.ComboBox2, Qt::Key_Return);  // Enter outside the search box confirms
              }),
              Variant(2.0));
    // Row index 2, column 1 is the third row's NAME cell (id 3). Its centre is double-clicked in
    // viewport coordinates.
    EXPECT_EQ(RunItems([&](TF_PesquisaGlobal5& d) {
                  platform::TDBGrid& grid = *d.DBGrid1;
                  const QPoint cell = grid.visualRect(grid.model()->index(2, 1)).center();
                  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell);
              }),
              Variant(3.0));
    // Every call ends with the query closed.
    EXPECT_FALSE(Dialog().Query->Active());
}

// Ordering by a column title must keep the current filter, and a new filter must keep the current
// ordering.
TEST_F(LookupDialog, OrderingAndFilterStayTogetherOverTwoClicks) {
    RunItems([&](TF_PesquisaGlobal5& d) {
        d.RadioIdentico->click();
        ChooseOperator(d, QStringLiteral("Contendo"));
        // In identical mode a small "a" appears in seven names: ids 1, 3, 5, 6, 10, 11 and 12.
        Search(d, QStringLiteral("a"));
        ClickTitle(*d.DBGrid1, 1);  // NAME
        const QStringList byName = Values(*d.Query, QStringLiteral("NAME"));
        EXPECT_EQ(byName.size(), 7);
        EXPECT_TRUE(std::is_sorted(byName.begin(), byName.end()));
        // A second click on the same title does not reverse the order.
        ClickTitle(*d.DBGrid1, 1);  // the same again: still ascending
        EXPECT_EQ(Values(*d.Query, QStringLiteral("NAME")), byName);
        // Ordering by ID keeps the same seven rows, now in numeric order.
        ClickTitle(*d.DBGrid1, 0);  // ID, filter kept
        EXPECT_EQ(Values(*d.Query, QStringLiteral("ID")),
                  (QStringList{"1", "3", "5", "6", "10", "11", "12"}));
        // A new search keeps the ordering.
        Search(d, QStringLiteral("Caf"));
        // Only the three "Caf" rows remain, still ordered by ID.
        EXPECT_EQ(Values(*d.Query, QStringLiteral("ID")), (QStringList{"5", "6", "10"}));
        const QStringList lines = d.Query->SQL().Lines();
        EXPECT_EQ(lines.mid(3), (QStringList{TF_PesquisaGlobal5::WhereMarker(),
                                             QStringLiteral("WHERE \"NAME\" LIKE '%Caf%' "),
                                             TF_PesquisaGlobal5::OrderByMarker(),
                                             QStringLiteral("ORDER BY \"ID\"")}));
        Press(d.DBGrid1, Qt::Key_Escape);
    });
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join(u'\n').toStdString();
}

// A filter left by one call must not reach the next call, and each call's ordering comes from its
// own order field.
TEST_F(LookupDialog, TheStatementIsBuiltAnewAtEachCallWithTheCallersOrder) {
    RunItems(
        [&](TF_PesquisaGlobal5& d) {
            // The caller's order field "  NAME " is trimmed and quoted. No filter line stands
            // between the two markers until a search is made.
            EXPECT_EQ(
                d.Query->SQL().Lines(),
                (QStringList{QStringLiteral("SELECT * FROM ("), kItemsSql, QStringLiteral(")"),
                             TF_PesquisaGlobal5::WhereMarker(), TF_PesquisaGlobal5::OrderByMarker(),
                             QStringLiteral("ORDER BY \"NAME\"")}));
            // Under this ordering, "ABC" is the first name.
            EXPECT_EQ(Values(*d.Query, QStringLiteral("NAME")).first(), QStringLiteral("ABC"));
            Search(d, QStringLiteral("ca"));  // leaves a filter behind
            Press(d.DBGrid1, Qt::Key_Escape);
        },
        QStringLiteral("  NAME "));
    // Passes no order field and operator 10, which has no entry among the nine operators.
    Run(kItemsSql, 1, 2, 10, pgWordSearch, QString(), [&](TF_PesquisaGlobal5& d) {
        EXPECT_EQ(d.ComboBox2->currentIndex(), -1);  // an operator outside the list: none chosen
        EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("NAME"));
        // Five lines: the three wrapping lines and the two markers, with neither ordering nor
        // filter.
        EXPECT_EQ(d.Query->SQL().Count(), 5);  // no ordering line, no old filter
        // Without an ordering, the rows come in table order, starting with id 1.
        EXPECT_EQ(Values(*d.Query, QStringLiteral("ID")).first(), QStringLiteral("1"));
        Press(d.DBGrid1, Qt::Key_Escape);
    });
}

// The grid hides ROWID and the search list leaves it out, but field numbers passed to Open still
// count it.
TEST_F(LookupDialog, RowIdIsHiddenAndNotSearchableButCountsForResultAndDefaultField) {
    const QString sql = QStringLiteral("SELECT rowid, id, name FROM kavro.item WHERE id = 2");
    struct Case {
        int defaultField;
        int resultField;
        QString chosen;
    };
    // The default field counts from ROWID, so 2 picks ID and 3 picks NAME even though the search
    // list holds only two entries.
    const Case cases[] = {
        {2, 2, QStringLiteral("ID")},  // after ROWID: moves up with its entry
        {3, 3, QStringLiteral("NAME")},
        {1, 1, QString()},  // ROWID itself: nothing stays chosen
        {9, 2, QString()},  // outside the list
    };
    // The stored rowid is read back and turned into an integer or a floating Variant to match the
    // engine's own value type.
    const engine::Value stored = db().scalar("select rowid from kavro.item where id = 2");
    ASSERT_FALSE(stored.isNull());
    const Variant rowId =
        stored.isInteger() ? Variant(stored.asInteger()) : Variant(stored.asFloat());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defaultField);
        const Variant result =
            Run(sql, c.resultField, c.defaultField, 1, pgWordSearch, QString(),
                [&](TF_PesquisaGlobal5& d) {
                    // Three grid columns, of which only ROWID (column 0) is hidden.
                    EXPECT_EQ(d.DBGrid1->ColumnCount(), 3);
                    EXPECT_TRUE(d.DBGrid1->isColumnHidden(0));
                    EXPECT_FALSE(d.DBGrid1->isColumnHidden(1));
                    EXPECT_EQ(d.ComboBox1->count(), 2);
                    EXPECT_EQ(d.ComboBox1->findText(QStringLiteral("ROWID")), -1);
                    EXPECT_EQ(d.ComboBox1->currentText(), c.chosen);
                    Press(d.DBGrid1, Qt::Key_Return);
                });
        // The result field counts ROWID too: 1 returns the rowid, 2 the ID and 3 the name of item
        // 2.
        if (c.resultField == 1) {
            EXPECT_EQ(result, rowId);
        } else if (c.resultField == 2) {
            EXPECT_EQ(result, Variant(2.0));
        } else {
            EXPECT_EQ(result, Variant(QStringLiteral("AÇÚCAR REFINADO")));
        }
    }
    // Ordering keeps ROWID hidden: the columns are made anew at each opening.
    Run(sql, 1, 2, 1, pgWordSearch, QString(), [&](TF_PesquisaGlobal5& d) {
        // Column 2 is NAME, with ROWID at column 0 and ID at 1.
        ClickTitle(*d.DBGrid1, 2);
        EXPECT_TRUE(d.DBGrid1->isColumnHidden(0));
        Press(d.DBGrid1, Qt::Key_Escape);
    });
}

TEST_F(LookupDialog, PickOnlyCallsHideTheSearchBarAndKeepTheLastSearchChoices) {
    // A searching call sets the operator to "Contendo", which the later pick-only call must show.
    RunItems([&](TF_PesquisaGlobal5& d) {
        ChooseOperator(d, QStringLiteral("Contendo"));
        Press(d.DBGrid1, Qt::Key_Escape);
    });
    // A pick-only call (pgSingle) returns field 2, NAME. The first row's name comes back on Enter
    // without any search.
    const Variant picked = Run(kItemsSql, 2, 1, 4, pgSingle, QString(), [&](TF_PesquisaGlobal5& d) {
        EXPECT_FALSE(d.Panel1->isVisible());
        EXPECT_FALSE(d.B_Localiza->isVisible());
        EXPECT_FALSE(d.Pesquisar1->isEnabled());
        // The searching call in the next test reads 1 here.
        EXPECT_EQ(d.Tag(), 0);
        EXPECT_TRUE(d.DBGrid1->hasFocus());
        // The hidden lists keep what the last searching call chose.
        EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("NAME"));
        EXPECT_EQ(d.ComboBox2->currentText(), QStringLiteral("Contendo"));
        const QStringList before = d.Query->SQL().Lines();
        Press(d.DBGrid1, Qt::Key_F3);  // does nothing
        EXPECT_EQ(d.Query->SQL().Lines(), before);
        Press(d.DBGrid1, Qt::Key_Return);
    });
    // Field 2 of the first row in table order is item 1's name.
    EXPECT_EQ(picked, Variant(QStringLiteral("Açúcar cristal")));
    EXPECT_TRUE(errors_.isEmpty());
}

// The typed text and the case mode carry into the next call, and the Localizar button is enabled
// only while the search box holds text.
TEST_F(LookupDialog, TheSearchTextAndCaseModeOutliveACallAndF3SearchesWhileEnabled) {
    RunItems([&](TF_PesquisaGlobal5& d) {
        EXPECT_TRUE(d.Panel1->isVisible());
        EXPECT_TRUE(d.B_Localiza->isVisible());
        // Fresh library state at SetUp, so the search box starts empty.
        EXPECT_FALSE(d.B_Localiza->isEnabled());  // nothing typed yet
        EXPECT_EQ(d.Tag(), 1);
        EXPECT_TRUE(d.Word_Search->hasFocus());
        d.RadioMinuscula->click();
        QTest::keyClicks(d.Word_Search, QStringLiteral(" "));
        EXPECT_TRUE(d.B_Localiza->isEnabled());  // a blank counts as text
        QTest::keyClick(d.Word_Search, Qt::Key_Backspace);
        EXPECT_FALSE(d.B_Localiza->isEnabled());
        // Typed but never searched, so no filter is built before Escape.
        QTest::keyClicks(d.Word_Search, QStringLiteral("ca"));
        Press(d.DBGrid1, Qt::Key_Escape);
    });
    RunItems([&](TF_PesquisaGlobal5& d) {
        EXPECT_EQ(d.Word_Search->text(), QStringLiteral("ca"));
        EXPECT_EQ(d.Word_Search->selectedText(), QStringLiteral("ca"));  // typing replaces it
        EXPECT_TRUE(d.B_Localiza->isEnabled());
        EXPECT_TRUE(d.RadioMinuscula->isChecked());
        EXPECT_EQ(d.Query->SQL().Count(), 5);  // kept, but not applied until a search
        ChooseOperator(d, QStringLiteral("Contendo"));
        // F3 from the field list searches with the kept text. In small-letter mode, "ca" is
        // contained in ids 1, 2, 5, 6 and 10.
        Press(d.ComboBox1, Qt::Key_F3);
        EXPECT_EQ(Sorted(Values(*d.Query, QStringLiteral("ID"))),
                  (QStringList{"1", "10", "2", "5", "6"}));
        Press(d.DBGrid1, Qt::Key_Escape);
    });
}

// An empty text with "Contendo" becomes LIKE '%%', which every one of the twelve names satisfies.
// The default capitals mode wraps the column in Upper.
TEST_F(LookupDialog, AnEmptySearchWithContendoMatchesEveryValue) {
    RunItems([&](TF_PesquisaGlobal5& d) {
        ChooseOperator(d, QStringLiteral("Contendo"));
        Search(d, QString());
        EXPECT_TRUE(errors_.isEmpty());
        EXPECT_EQ(Values(*d.Query, QStringLiteral("ID")).size(), 12);
        EXPECT_TRUE(
            d.Query->SQL().Lines().contains(QStringLiteral("WHERE Upper(\"NAME\") LIKE '%%' ")));
        Press(d.DBGrid1, Qt::Key_Escape);
    });
}

// Default field 7 lies outside the two-entry list, so the filter names an empty column. The
// refusal reaches the handler, and the dialog stays open and idle.
TEST_F(LookupDialog, AFailingSearchLeavesTheDialogUsable) {
    // A search column outside the list: the filter names no column and the database refuses it.
    const Variant result =
        Run(kItemsSql, 1, 7, 1, pgWordSearch, QString(), [&](TF_PesquisaGlobal5& d) {
            EXPECT_EQ(d.ComboBox1->currentIndex(), -1);
            Search(d, QStringLiteral("abc"));
            ASSERT_EQ(errors_.size(), 1);
            EXPECT_TRUE(errors_.front().startsWith(QStringLiteral("ORA-")))
                << errors_.front().toStdString();
            EXPECT_TRUE(d.isVisible());
            // The failed query is left inactive, so the grid shows no rows and the busy cursor has
            // been put back.
            EXPECT_FALSE(d.Query->Active());
            EXPECT_EQ(d.DBGrid1->model()->rowCount(), 0);
            EXPECT_EQ(Application().Screen().Cursor(), platform::TCursor::crDefault);
            EXPECT_TRUE(
                d.Query->SQL().Lines().contains(QStringLiteral("WHERE Upper(\"\") LIKE 'ABC%' ")));
            // Enter with no result set returns null instead of raising.
            Press(d.DBGrid1, Qt::Key_Return);  // confirming without a result set
        });
    EXPECT_TRUE(result.IsNull());
}

// Ordering keeps the failed filter and fails the same way; the next search replaces it.
TEST_F(LookupDialog, AFailingOrderingReachesTheHandlerAndTheNextSearchRecovers) {
    const Variant result =
        Run(kItemsSql, 1, 7, 1, pgWordSearch, QString(), [&](TF_PesquisaGlobal5& d) {
            Search(d, QStringLiteral("abc"));  // fails: no search column
            ASSERT_EQ(errors_.size(), 1);
            // The title-click handler runs through platform::Dispatch. Its failure must arrive at
            // the recorded handler, so the error count grows to two.
            platform::Dispatch(&d, [&] {
                d.DBGrid1TitleClick(
                    platform::TColumn{0, QStringLiteral("ID"), QStringLiteral("ID"), true});
            });
            EXPECT_EQ(errors_.size(), 2);
            // Choosing NAME gives the filter a real column. The capitals-mode search for "abc"
            // then matches ids 3 and 4, and the ordering set by the failed ID click applies to
            // them.
            d.ComboBox1->setCurrentIndex(d.ComboBox1->findText(QStringLiteral("NAME")));
            Search(d, QStringLiteral("abc"));
            EXPECT_EQ(errors_.size(), 2);
            EXPECT_EQ(Values(*d.Query, QStringLiteral("ID")), (QStringList{"3", "4"}));  // by ID
            Press(d.DBGrid1, Qt::Key_Return);
        });
    // Enter confirms the first row, id 3.
    EXPECT_EQ(result, Variant(3.0));
}

TEST_F(LookupDialog, AQueryThatFailsToOpenRaisesBeforeTheDialogShows) {
    const QString bad = QStringLiteral("SELECT id FROM kavro.no_such_table");
    EXPECT_THROW(Dialog().Open(bad, 1, 1, 1, pgWordSearch, QString()), std::exception);
    EXPECT_FALSE(Dialog().isVisible());
    EXPECT_FALSE(Dialog().Query->Active());
    EXPECT_EQ(Dialog().Query->SQL().Lines().value(1), bad);
    // The next call works as ever.
    EXPECT_EQ(RunItems([](TF_PesquisaGlobal5& d) { Press(d.DBGrid1, Qt::Key_Return); }),
              Variant(1.0));
}

// Adds 1,000 rows to show that the grid reads only what it needs.
TEST_F(LookupDialog, OpeningReadsOneScreenAndTheOneRowRuleAtMostTwoRows) {
    // A table of digits whose cross join with itself gives 1,000 rows.
    db().execute("create table kavro.digit (d number)");
    for (int d = 0; d < 10; ++d) {
        db().execute("insert into kavro.digit (d) values (:d)", {{"d", engine::Value(d)}});
    }
    // IDs 100 + a*100 + b*10 + c run from 100 to 1099, named "Item 0" to "Item 999".
    db().execute(
        "insert into kavro.item (id, name) select 100 + a.d * 100 + b.d * 10 + c.d, "
        "'Item ' || (a.d * 100 + b.d * 10 + c.d) from kavro.digit a, kavro.digit b, kavro.digit c");
    ASSERT_EQ(db().scalar("select count(*) from kavro.item where name like 'Item %'"),
              engine::Value(1000.0));
    RunItems([&](TF_PesquisaGlobal5& d) {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();  // the view lays out, then reads its screen
        }
        // Opening reads one screen of rows plus one more.
        EXPECT_EQ(d.Query->FetchedCount(), d.DBGrid1->VisibleRowCount() + 1);
        EXPECT_LT(d.Query->FetchedCount(), 40);

        // Counts rows fetched on the shared connection, so only this search's fetches are
        // measured.
        const std::uint64_t before = RowsFetched();
        Search(d, QStringLiteral("item"));  // a thousand rows match
        // "item" in capitals mode with "Iniciado" matches a thousand rows. Deciding between one
        // row and several needs no more than two, which is all this search fetches.
        EXPECT_LE(RowsFetched() - before, 2u);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.Query->RecNo(), 1);
        Press(d.DBGrid1, Qt::Key_Escape);
    });
}

// The invoice lookup's shape: long titles over short values, a text column whose longest value
// is a 4,000-character name.
TEST_F(LookupDialog, TheFirstCallShowsEveryTitleAndTheFirstScreensValuesWhole) {
    // The titles are longer than the numbers beneath them, and the NAME column includes item 9's
    // 4,000 characters.
    const QString sql = QStringLiteral(
        "SELECT id \"Numero Invoice\", 'OV-' || id \"Ordem de Venda\", name \"Contrato\" "
        "FROM kavro.item ORDER BY id");
    Run(sql, 1, 1, 1, pgWordSearch, QString(), [&](TF_PesquisaGlobal5& d) {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();  // the view lays out, then reads its screen
        }
        platform::TDBGrid& grid = *d.DBGrid1;
        ASSERT_EQ(grid.ColumnCount(), 3);
        const QFontMetrics titles(grid.horizontalHeader()->font());
        for (int column = 0; column < 3; ++column) {
            // Every column is wider than its title's text, so no title is cut off.
            EXPECT_GT(grid.columnWidth(column),
                      titles.horizontalAdvance(grid.Columns(column).Title))
                << "title of column " << column;
        }
        // The titles and the widest values fit in the grid; the long name is cut at the cap.
        EXPECT_EQ(grid.columnWidth(2), grid.ColumnWidthCap());
        // The three widths together stay inside the viewport, because the 4,000-character name is
        // held to the cap.
        EXPECT_LT(grid.columnWidth(0) + grid.columnWidth(1) + grid.columnWidth(2),
                  grid.viewport()->width());
        // The cap still leaves room for the widest ordinary name.
        EXPECT_GT(grid.columnWidth(2),
                  QFontMetrics(grid.font()).horizontalAdvance(QStringLiteral("AÇÚCAR REFINADO")));
        Press(d.DBGrid1, Qt::Key_Escape);
    });
}

// Checks the dialog's fixed design: its name, caption, sizes, colours, captions with their
// accelerator keys, the operator list, the default case mode, popup menus and database name.
TEST_F(LookupDialog, LayoutCaptionsAndMenus) {
    TF_PesquisaGlobal5& d = Dialog();
    EXPECT_EQ(d.objectName(), QStringLiteral("F_PesquisaGlobal5"));
    EXPECT_EQ(d.Caption(), QStringLiteral("Pesquisa "));
    EXPECT_EQ(d.ClientWidth(), 540);
    EXPECT_EQ(d.ClientHeight(), 438);
    EXPECT_EQ(d.Panel_ToolBar->height(), 37);
    EXPECT_EQ(d.Panel_ToolBar->Color(), QColor(Qt::white));
    EXPECT_EQ(d.Panel1->height(), 54);
    EXPECT_EQ(d.B_OK->Caption(), QStringLiteral("&OK"));
    EXPECT_EQ(d.B_Cancela->Caption(), QStringLiteral("&Cancela"));
    EXPECT_EQ(d.B_Localiza->Caption(), QStringLiteral("&Localizar"));
    EXPECT_EQ(d.B_Localiza->Hint(), QStringLiteral("Localiza um registro"));
    // isVisibleTo checks visibility relative to the dialog, so it works while the dialog itself is
    // hidden.
    EXPECT_FALSE(d.B_Tabela->isVisibleTo(&d));
    QStringList operators;
    for (int i = 0; i < d.ComboBox2->count(); ++i) {
        operators << d.ComboBox2->itemText(i);
    }
    EXPECT_EQ(operators,
              (QStringList{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}));
    EXPECT_FALSE(d.ComboBox1->isEditable());
    EXPECT_TRUE(d.RadioMaiuscula->isChecked());
    EXPECT_EQ(d.RadioMinuscula->text(), QStringLiteral("Mi&núsculas"));
    EXPECT_EQ(d.RadioIdentico->text(), QStringLiteral("&Idêntico"));
    // The dialog and its grid share one popup menu, while the search box has its own.
    EXPECT_EQ(platform::TPopupMenu::Of(d), d.PopupMenu1);
    EXPECT_EQ(platform::TPopupMenu::Of(*d.DBGrid1), d.PopupMenu1);
    EXPECT_EQ(platform::TPopupMenu::Of(*d.Word_Search), d.PopupMenu2);
    EXPECT_EQ(d.Query->DatabaseName(), QStringLiteral("Data_Base"));
}

// The dialog exists hidden as soon as the library is loaded, before the error dialog among the
// owner's children. LibExit deletes it and clears the global pointer.
TEST_F(LookupDialog, MadeAtLoadBeforeTheErrorDialogAndFreedByLibExit) {
    ASSERT_NE(F_PesquisaGlobal5, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5->parent(), Application().Owner());
    EXPECT_FALSE(F_PesquisaGlobal5->isVisible());
    const QObjectList children = Application().Owner()->children();
    EXPECT_LT(children.indexOf(F_PesquisaGlobal5), children.indexOf(plugin::F_Erro));
    // A QPointer becomes null when its object is deleted, which shows that LibExit did more than
    // clear the global pointer.
    QPointer<TF_PesquisaGlobal5> dialog(F_PesquisaGlobal5);
    plugin::LibExit();
    EXPECT_EQ(F_PesquisaGlobal5, nullptr);
    EXPECT_TRUE(dialog.isNull());
}

}  // namespace
}  // namespace kavro::lookup::test
