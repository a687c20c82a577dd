#include "platform/ui/db_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <stdexcept>
#include <string>

#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/ui/db_grid_model.h"

namespace kavro::platform {

namespace {

constexpr int kIndicatorWidth = 12;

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
    if (!RunKeyHandlers(this, *event, OnKeyDown, OnKeyPress)) {
        QTableView::keyPressEvent(event);
    }
}

void TDBGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    if (OnDblClick && event->button() == Qt::LeftButton) {
        Dispatch(this, [this] { OnDblClick(this); });
    }
}

}  // namespace kavro::platform
