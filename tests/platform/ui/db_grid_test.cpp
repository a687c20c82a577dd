// The data grid over a data set that counts the rows it is asked for: rows are read a screen at a
// time, the current row follows the data set both ways, columns are made anew at each opening,
// and clicks and keys reach the bound handlers.
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>

#include "platform/db/data_source.h"
#include "platform/db/dataset.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/form.h"
#include "ui_test_support.h"

namespace kavro::platform::test {
namespace {

// Rows made up on demand, by default (ID, Name, rowid); counts every row read.
class CountingDataSet : public TDataSet {
  public:
    // The values of row `n` (from 1).
    using RowMaker = std::function<std::vector<Variant>(int n)>;

    explicit CountingDataSet(int rows)
        : CountingDataSet(rows,
                          {{QStringLiteral("ID"), TFieldType::Integer},
                           {QStringLiteral("Name"), TFieldType::String},
                           {QStringLiteral("rowid"), TFieldType::Integer}},
                          [](int n) {
                              return std::vector<Variant>{Variant(n),
                                                          Variant(QStringLiteral("Row %1").arg(n)),
                                                          Variant(n * 7)};
                          }) {}
    // Text columns named `names`.
    CountingDataSet(int rows, const QStringList& names, RowMaker make)
        : CountingDataSet(rows, TextColumns(names), std::move(make)) {}
    ~CountingDataSet() override { Close(); }

    int fetched = 0;
    int failAtRow = -1;  // a read of this row (from 1) fails

  protected:
    std::vector<Column> OpenCursor() override {
        next_ = 0;
        return columns_;
    }
    bool FetchRow(std::vector<Variant>& row) override {
        if (next_ >= rows_) {
            return false;
        }
        ++next_;
        if (next_ == failAtRow) {
            throw std::runtime_error("read failed");
        }
        ++fetched;
        row = make_(next_);
        return true;
    }
    void CloseCursor() noexcept override {}

  private:
    CountingDataSet(int rows, std::vector<Column> columns, RowMaker make)
        : rows_(rows), columns_(std::move(columns)), make_(std::move(make)) {}
    static std::vector<Column> TextColumns(const QStringList& names) {
        std::vector<Column> columns;
        for (const QString& name : names) {
            columns.push_back({name, TFieldType::String});
        }
        return columns;
    }

    int rows_;
    std::vector<Column> columns_;
    RowMaker make_;
    int next_ = 0;
};

class GridForm : public TForm {
  public:
    explicit GridForm(QWidget* owner) : TForm(owner) {
        auto* layout = new QVBoxLayout(this);
        grid = new TDBGrid(this);
        layout->addWidget(grid);
        source = new TDataSource(this);
        grid->SetDataSource(source);
        resize(400, 300);
    }
    TDBGrid* grid;
    TDataSource* source;
};

// Lets the view finish what it defers (layout, then reading the rows its screen shows).
void Settle() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
    }
}

class DataGrid : public UiTest {
  protected:
    void Bind(int rows) { Bind(std::make_unique<CountingDataSet>(rows)); }
    void Bind(std::unique_ptr<CountingDataSet> data) {
        data_ = std::move(data);
        form_->source->SetDataSet(data_.get());
    }
    void SetUp() override {
        UiTest::SetUp();
        form_.reset(TForm::Create<GridForm>(Application().Owner()));
        Bind(10000);
        ShowActive(*form_);
    }
    void TearDown() override {
        form_.reset();
        data_.reset();
        UiTest::TearDown();
    }
    TDBGrid& Grid() { return *form_->grid; }
    QPoint CellCentre(int row, int column) {
        return Grid().visualRect(Grid().model()->index(row, column)).center();
    }

    std::unique_ptr<GridForm> form_;
    std::unique_ptr<CountingDataSet> data_;
};

TEST_F(DataGrid, OpeningReadsOneScreenAndScrollingReadsTheNext) {
    data_->Open();
    Settle();
    // A screen and the row that shows the view it is full.
    const int screen = Grid().VisibleRowCount() + 1;
    ASSERT_GT(screen, 3);
    EXPECT_EQ(data_->fetched, screen);
    EXPECT_EQ(Grid().model()->rowCount(), screen);
    EXPECT_EQ(Grid().model()->data(Grid().model()->index(2, 1)).toString(),
              QStringLiteral("Row 3"));

    QScrollBar* bar = Grid().verticalScrollBar();
    bar->setValue(bar->maximum());
    Settle();
    EXPECT_EQ(data_->fetched, 2 * screen);
    EXPECT_EQ(Grid().model()->rowCount(), 2 * screen);
    EXPECT_EQ(data_->RecNo(), 1);  // reading ahead does not move the current row
}

TEST_F(DataGrid, ShortResultsAndClosedDataSetsShowWhatThereIs) {
    Bind(2);
    data_->Open();
    Settle();
    EXPECT_EQ(Grid().model()->rowCount(), 2);
    EXPECT_EQ(data_->fetched, 2);

    data_->Close();
    EXPECT_EQ(Grid().model()->rowCount(), 0);
    EXPECT_EQ(Grid().ColumnCount(), 0);
    EXPECT_EQ(Grid().SelectedIndex(), -1);
}

TEST_F(DataGrid, TheCurrentRowFollowsTheDataSetBothWays) {
    data_->Open();
    Settle();
    const QAbstractItemModel& model = *Grid().model();
    EXPECT_EQ(Grid().currentIndex().row(), 0);
    EXPECT_EQ(model.headerData(0, Qt::Vertical).toString(), QString(QChar(0x25B6)));

    data_->Next();
    data_->Next();
    EXPECT_EQ(Grid().currentIndex().row(), 2);
    EXPECT_EQ(model.headerData(2, Qt::Vertical).toString(), QString(QChar(0x25B6)));
    EXPECT_TRUE(model.headerData(0, Qt::Vertical).toString().isEmpty());

    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, CellCentre(4, 1));
    EXPECT_EQ(data_->RecNo(), 5);
    EXPECT_EQ(data_->FieldValue(1), Variant(QStringLiteral("Row 5")));
    EXPECT_EQ(Grid().SelectedIndex(), 1);

    Grid().setFocus();
    QTest::keyClick(&Grid(), Qt::Key_Down);
    EXPECT_EQ(data_->RecNo(), 6);
    EXPECT_EQ(Grid().SelectedIndex(), 1);  // moving rows keeps the column

    // A row the data set reads by moving on (beyond the rows shown) appears in the grid.
    data_->SetRecNo(Grid().model()->rowCount() + 3);
    EXPECT_GE(Grid().model()->rowCount(), data_->RecNo());
    EXPECT_EQ(Grid().currentIndex().row(), data_->RecNo() - 1);
}

TEST_F(DataGrid, ColumnsAreMadeAnewAtEachOpeningAndHiddenByFieldName) {
    data_->Open();
    ASSERT_EQ(Grid().ColumnCount(), 3);
    const TColumn name = Grid().Columns(1);
    EXPECT_EQ(name.Index, 1);
    EXPECT_EQ(name.FieldName, QStringLiteral("Name"));
    EXPECT_EQ(name.Title, QStringLiteral("Name"));
    EXPECT_TRUE(name.Visible);
    EXPECT_THROW(Grid().Columns(3), std::out_of_range);

    Grid().HideFieldColumns(QStringLiteral("ROWID"));
    EXPECT_FALSE(Grid().Columns(2).Visible);
    EXPECT_TRUE(Grid().isColumnHidden(2));
    EXPECT_TRUE(Grid().Columns(0).Visible);

    data_->Close();
    data_->Open();
    EXPECT_TRUE(Grid().Columns(2).Visible);
}

TEST_F(DataGrid, TheSelectedColumnSkipsHiddenColumns) {
    data_->Open();
    Grid().SetColumnVisible(1, false);
    Grid().SetSelectedIndex(1);
    EXPECT_EQ(Grid().SelectedIndex(), 2);
    Grid().SetColumnVisible(2, false);
    EXPECT_EQ(Grid().SelectedIndex(), 2);  // nothing visible to its right: it stays
    Grid().SetSelectedIndex(0);
    EXPECT_EQ(Grid().SelectedIndex(), 0);
    EXPECT_EQ(Grid().currentIndex().column(), 0);
}

TEST_F(DataGrid, ColumnsFitTheirTitlesAndTheFirstScreenUpToACap) {
    const QString contract = QStringLiteral("Contrato 2026/42 lote B");
    const QString laterContract = contract + QStringLiteral(" aditivo");
    const QString remark = QString(300, QChar(u'W'));
    int laterRow = std::numeric_limits<int>::max();  // set past the first screen once known
    Bind(std::make_unique<CountingDataSet>(
        10000,
        QStringList{QStringLiteral("Numero Invoice"), QStringLiteral("Contrato"),
                    QStringLiteral("Obs")},
        [&](int n) {
            // The longest contract comes after the first screen: it is neither read nor measured.
            const QString text = n == 3 ? contract : n == laterRow ? laterContract : QString();
            return std::vector<Variant>{Variant(QStringLiteral("INV-%1").arg(n)), Variant(text),
                                        Variant(n == 2 ? remark : QStringLiteral("ok"))};
        }));
    data_->Open();
    Settle();
    // One screen was read (a column wider than the grid may since have taken a row's height
    // for its scroll bar).
    const int screen = data_->fetched;
    ASSERT_GE(screen, Grid().VisibleRowCount());
    ASSERT_LT(screen, 50);
    laterRow = screen + 5;

    const QFontMetrics titleFont(Grid().horizontalHeader()->font());
    const QFontMetrics cellFont(Grid().font());
    const int cap = Grid().ColumnWidthCap();
    ASSERT_GT(cap, cellFont.horizontalAdvance(laterContract));
    for (int column = 0; column < 3; ++column) {
        EXPECT_GT(Grid().columnWidth(column),
                  titleFont.horizontalAdvance(Grid().Columns(column).Title))
            << "title of column " << column;
    }
    // Numbers of invoices are shorter than the title: the title gives the width.
    EXPECT_LT(Grid().columnWidth(0), titleFont.horizontalAdvance(QStringLiteral("Numero Invoice")) +
                                         cellFont.averageCharWidth() * 4);
    EXPECT_GT(Grid().columnWidth(1), cellFont.horizontalAdvance(contract));
    EXPECT_LT(Grid().columnWidth(1), cellFont.horizontalAdvance(laterContract));
    EXPECT_EQ(Grid().columnWidth(2), cap);  // cut: wider than the cap

    // Scrolling on neither reads nor sizes again: the user's view of the columns holds.
    Grid().setColumnWidth(0, 300);
    QScrollBar* bar = Grid().verticalScrollBar();
    bar->setValue(bar->maximum());
    Settle();
    EXPECT_GT(data_->fetched, screen);
    EXPECT_EQ(Grid().columnWidth(0), 300);
    EXPECT_LT(Grid().columnWidth(1), cellFont.horizontalAdvance(laterContract));

    // Opening again sizes the new first screen.
    data_->Close();
    data_->Open();
    Settle();
    EXPECT_LT(Grid().columnWidth(0), 300);
}

TEST_F(DataGrid, CtrlEndReachesTheLastRowOfTheResultAndCtrlHomeTheFirst) {
    data_->Open();
    Settle();
    QScrollBar* bar = Grid().verticalScrollBar();
    const int rowHeight = Grid().verticalHeader()->defaultSectionSize();
    const int wholeRows = Grid().viewport()->height() / rowHeight;
    // The scroll bar spans the rows read, not a guess at the result.
    const int screen = Grid().model()->rowCount();
    ASSERT_LT(screen, 10000);
    EXPECT_EQ(bar->maximum() + wholeRows, screen);

    Grid().setFocus();
    Grid().SetSelectedIndex(1);
    QTest::keyClick(&Grid(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(data_->fetched, 10000);
    EXPECT_EQ(data_->RecNo(), 10000);
    EXPECT_EQ(data_->FieldValue(1), Variant(QStringLiteral("Row 10000")));
    EXPECT_EQ(Grid().model()->rowCount(), 10000);
    EXPECT_EQ(Grid().currentIndex().row(), 9999);
    EXPECT_EQ(Grid().SelectedIndex(), 1);
    EXPECT_EQ(bar->maximum() + wholeRows, 10000);
    EXPECT_EQ(bar->value(), bar->maximum());
    const QRect last = Grid().visualRect(Grid().model()->index(9999, 1));
    EXPECT_TRUE(Grid().viewport()->rect().contains(last)) << "the last row is on screen";
    Settle();
    EXPECT_EQ(bar->value(), bar->maximum());

    QTest::keyClick(&Grid(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(data_->RecNo(), 1);
    EXPECT_EQ(Grid().currentIndex().row(), 0);
    EXPECT_EQ(Grid().SelectedIndex(), 1);
    EXPECT_EQ(bar->value(), 0);

    // On an empty result both keys do nothing.
    Bind(0);
    data_->Open();
    Settle();
    QTest::keyClick(&Grid(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(data_->RecNo(), 0);
    EXPECT_EQ(Grid().model()->rowCount(), 0);
}

TEST_F(DataGrid, ClicksAndKeysReachTheBoundHandlers) {
    data_->Open();
    Settle();
    int doubleClicks = 0;
    QStringList titles;
    std::vector<int> keys;
    Grid().OnDblClick = [&](QObject* sender) {
        EXPECT_EQ(sender, &Grid());
        ++doubleClicks;
    };
    Grid().OnTitleClick = [&](const TColumn& column) { titles.append(column.FieldName); };
    Grid().OnKeyDown = [&](QObject*, int& key, Qt::KeyboardModifiers) {
        keys.push_back(key);
        if (key == Qt::Key_Down) {
            key = 0;  // swallowed: the row stays
        }
    };

    QTest::mouseDClick(Grid().viewport(), Qt::LeftButton, {}, CellCentre(1, 0));
    EXPECT_EQ(doubleClicks, 1);
    QHeaderView* header = Grid().horizontalHeader();
    const int middle = header->sectionViewportPosition(1) + header->sectionSize(1) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(middle, 5));
    EXPECT_EQ(titles, QStringList{QStringLiteral("Name")});

    Grid().setFocus();
    const int row = data_->RecNo();
    QTest::keyClick(&Grid(), Qt::Key_Down);
    QTest::keyClick(&Grid(), Qt::Key_X);
    EXPECT_EQ(keys, (std::vector<int>{Qt::Key_Down, Qt::Key_X}));
    EXPECT_EQ(data_->RecNo(), row);
}

TEST_F(DataGrid, AFailingHandlerOrReadReachesTheApplicationsHandler) {
    QStringList errors;
    Application().OnException = [&](QObject*, const std::exception& e) {
        errors.append(QString::fromUtf8(e.what()));
    };
    data_->failAtRow = 3;
    data_->Open();
    Settle();
    EXPECT_EQ(errors, QStringList{QStringLiteral("read failed")});
    EXPECT_EQ(Grid().model()->rowCount(), 2);
    // A failed read is not retried on every scroll.
    EXPECT_FALSE(Grid().model()->canFetchMore(QModelIndex()));

    Grid().OnTitleClick = [](const TColumn&) { throw std::runtime_error("order failed"); };
    QHeaderView* header = Grid().horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 5, 5));
    EXPECT_EQ(errors.size(), 2);
    EXPECT_EQ(errors.value(1), QStringLiteral("order failed"));
}

TEST_F(DataGrid, LooksLikeTheGridKitsReadOnlyGrid) {
    EXPECT_TRUE(Grid().horizontalHeader()->font().bold());
    EXPECT_TRUE(Grid().horizontalHeader()->sectionsClickable());
    EXPECT_TRUE(Grid().horizontalHeader()->hasMouseTracking());
    EXPECT_TRUE(Grid().verticalHeader()->isVisible());  // the indicator column
    EXPECT_TRUE(Grid().showGrid());
    EXPECT_EQ(Grid().editTriggers(), QAbstractItemView::NoEditTriggers);
    data_->Open();
    EXPECT_FALSE(Grid().model()->flags(Grid().model()->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_EQ(Grid().model()->data(Grid().model()->index(0, 0), Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
}

}  // namespace
}  // namespace kavro::platform::test
