#include "platform/ui/db_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/ui/db_grid_model.h"

namespace kavro::platform {

namespace {

constexpr int kIndicatorWidth = 12;
// A column grows for its values up to this many average characters of the grid's font: room for
// a contract's text, not for a whole remark.
constexpr int kColumnCapChars = 40;

}  // namespace

TDBGrid::TDBGrid(QWidget* parent) : QTableView(parent), model_(new TDBGridModel(this)) {
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setShowGrid(true);
    setWordWrap(false);
    setTabKeyNavigation(false);

    QHeaderView* titles = horizontalHeader();
    QFont bold = titles->font();
    bold.setBold(true);
    titles->setFont(bold);
    titles->setSectionsClickable(true);
    titles->setHighlightSections(false);
    titles->setMouseTracking(true);  // hot-tracked titles
    titles->setAttribute(Qt::WA_Hover);
    titles->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    QHeaderView* indicator = verticalHeader();
    indicator->setSectionResizeMode(QHeaderView::Fixed);
    indicator->setDefaultSectionSize(fontMetrics().height() + 4);
    indicator->setMinimumWidth(kIndicatorWidth);
    indicator->setSectionsClickable(false);
    indicator->setDefaultAlignment(Qt::AlignCenter);

    connect(titles, &QHeaderView::sectionClicked, this, [this](int section) {
        if (OnTitleClick && section >= 0 && section < ColumnCount()) {
            const TColumn column = Columns(section);
            Dispatch(this, [&] { OnTitleClick(column); });
        }
    });
    connect(model_, &TDBGridModel::CurrentRowChanged, this, &TDBGrid::FollowDataSet);
    // Each opening makes the columns anew: they are sized as the first screen of rows comes in.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        fitPending_ = DataSet() != nullptr;
        FitFirstScreen();
    });
    connect(model_, &QAbstractItemModel::rowsInserted, this, &TDBGrid::FitFirstScreen);
    UpdateFetchBatch();
}

TDBGrid::~TDBGrid() = default;

TDataSource* TDBGrid::DataSource() const {
    return model_->DataSource();
}

void TDBGrid::SetDataSource(TDataSource* source) {
    model_->SetDataSource(source);
}

TDataSet* TDBGrid::DataSet() const {
    return model_->DataSet();
}

int TDBGrid::ColumnCount() const {
    return model_->columnCount();
}

void TDBGrid::CheckIndex(int index) const {
    if (index < 0 || index >= ColumnCount()) {
        throw std::out_of_range("Grid column index out of bounds (" + std::to_string(index) + ")");
    }
}

TColumn TDBGrid::Columns(int index) const {
    CheckIndex(index);
    const TField& field = DataSet()->Fields(index);
    return TColumn{index, field.FieldName(), field.DisplayLabel(), !isColumnHidden(index)};
}

void TDBGrid::SetColumnVisible(int index, bool visible) {
    CheckIndex(index);
    setColumnHidden(index, !visible);
    if (!visible && index == SelectedIndex()) {
        SetSelectedIndex(index);  // moves on to a visible column
    }
}

void TDBGrid::HideFieldColumns(const QString& fieldName) {
    for (int i = 0; i < ColumnCount(); ++i) {
        if (DataSet()->Fields(i).FieldName().compare(fieldName, Qt::CaseInsensitive) == 0) {
            SetColumnVisible(i, false);
        }
    }
}

int TDBGrid::SelectedIndex() const {
    if (ColumnCount() == 0) {
        return -1;
    }
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() : std::min(selectedColumn_, ColumnCount() - 1);
}

void TDBGrid::SetSelectedIndex(int index) {
    CheckIndex(index);
    int column = index;
    while (column < ColumnCount() && isColumnHidden(column)) {
        ++column;
    }
    if (column == ColumnCount()) {
        return;  // nothing visible to its right: the selection stays
    }
    selectedColumn_ = column;
    const int row = model_->CurrentRow();
    if (row >= 0 && row < model_->rowCount()) {
        setCurrentIndex(model_->index(row, column));
    }
}

int TDBGrid::VisibleRowCount() const {
    const int rowHeight = std::max(1, verticalHeader()->defaultSectionSize());
    return (viewport()->height() + rowHeight - 1) / rowHeight;
}

void TDBGrid::UpdateFetchBatch() {
    // One row past the screen, so that the view sees the screen full and asks for no more.
    model_->SetFetchBatch(VisibleRowCount() + 1);
}

void TDBGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    UpdateFetchBatch();
}

void TDBGrid::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    if (fitPending_ && sizing_ == TColumnSizing::FirstScreen &&
        model_->rowCount() < VisibleRowCount() && model_->canFetchMore(QModelIndex())) {
        // The screen the view is about to ask for, read now: the grid shows with its columns
        // fitted, and its rows are there for the first key or click. Its arrival sizes them.
        model_->fetchMore(QModelIndex());
    }
    FitFirstScreen();
}

void TDBGrid::SetColumnSizing(TColumnSizing sizing) {
    sizing_ = sizing;
    FitFirstScreen();
}

int TDBGrid::ColumnWidthCap() const {
    return kColumnCapChars * fontMetrics().averageCharWidth();
}

int TDBGrid::ColumnWidthFor(int column, int rows) const {
    int values = 0;
    for (int row = 0; row < rows; ++row) {
        values = std::max(values, sizeHintForIndex(model_->index(row, column)).width());
    }
    if (showGrid()) {
        values += 1;  // the column line
    }
    const int title = horizontalHeader()->sectionSizeHint(column);
    return std::max(title, std::min(values, ColumnWidthCap()));
}

void TDBGrid::FitFirstScreen() {
    if (!fitPending_ || sizing_ != TColumnSizing::FirstScreen) {
        return;
    }
    // Only rows already read count: sizing never reads the result further.
    const int screen = VisibleRowCount();
    const int rows = std::min(model_->rowCount(), screen);
    QHeaderView* titles = horizontalHeader();
    for (int column = 0; column < ColumnCount(); ++column) {
        // A column the owner fixed (a check box column) or stretches keeps its width.
        if (!isColumnHidden(column) &&
            titles->sectionResizeMode(column) == QHeaderView::Interactive) {
            setColumnWidth(column, ColumnWidthFor(column, rows));
        }
    }
    // Until the grid is on screen its height, and so its first screen, is not known yet.
    if (isVisible() && (rows == screen || !model_->canFetchMore(QModelIndex()))) {
        fitPending_ = false;
    }
}

void TDBGrid::FollowDataSet(int row) {
    if (row < 0 || row >= model_->rowCount()) {
        return;
    }
    int column = std::min(selectedColumn_, ColumnCount() - 1);
    while (column < ColumnCount() - 1 && isColumnHidden(column)) {
        ++column;
    }
    following_ = true;
    model_->HoldFetch();
    setCurrentIndex(model_->index(row, column));
    following_ = false;
    if (model_->ReleaseFetch()) {
        // The view wanted more rows: it asks again, for a screen, once its layout is done.
        scheduleDelayedItemsLayout();
    }
}

void TDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    viewport()->update();
    if (!current.isValid()) {
        return;
    }
    selectedColumn_ = current.column();
    TDataSet* dataSet = DataSet();
    if (following_ || dataSet == nullptr || dataSet->RecNo() == current.row() + 1) {
        return;
    }
    Dispatch(this, [&] { dataSet->SetRecNo(current.row() + 1); });
}

void TDBGrid::keyPressEvent(QKeyEvent* event) {
    if (!RunKeyHandlers(this, *event, OnKeyDown, OnKeyPress) && !MoveToEnd(*event)) {
        QTableView::keyPressEvent(event);
    }
}

bool TDBGrid::MoveToEnd(const QKeyEvent& event) {
    const bool home = event.key() == Qt::Key_Home;
    if ((!home && event.key() != Qt::Key_End) || event.modifiers() != Qt::ControlModifier) {
        return false;
    }
    TDataSet* dataSet = DataSet();
    if (dataSet == nullptr || dataSet->IsEmpty()) {
        return true;
    }
    // The data set's own moves: the grid follows them, in the selected column.
    Dispatch(this, [&] {
        if (home) {
            dataSet->First();
        } else {
            dataSet->FetchAhead(std::numeric_limits<int>::max());
            dataSet->SetRecNo(dataSet->FetchedCount());
        }
    });
    return true;
}

void TDBGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    if (OnDblClick && event->button() == Qt::LeftButton) {
        Dispatch(this, [this] { OnDblClick(this); });
    }
}

}  // namespace kavro::platform
