#include "platform/ui/db_grid_model.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/ui/events.h"

namespace kavro::platform {

namespace {

// The mark of the current row in the indicator column.
constexpr char16_t kIndicator = u'\u25B6';

bool IsNumeric(TFieldType type) {
    return type == TFieldType::Float || type == TFieldType::Integer;
}

}  // namespace

TDBGridModel::TDBGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void TDBGridModel::SetDataSource(TDataSource* source) {
    if (source_ == source) {
        return;
    }
    disconnect(sourceConnection_);
    source_ = source;
    if (source != nullptr) {
        sourceConnection_ =
            connect(source, &TDataSource::DataSetChanged, this, &TDBGridModel::Rebind);
    }
    Rebind();
}

void TDBGridModel::Rebind() {
    disconnect(stateConnection_);
    disconnect(scrollConnection_);
    bound_ = source_ ? source_->DataSet() : nullptr;
    if (bound_) {
        stateConnection_ = connect(bound_, &TDataSet::StateChanged, this, &TDBGridModel::Reset);
        scrollConnection_ = connect(bound_, &TDataSet::Scrolled, this, &TDBGridModel::FollowScroll);
    }
    Reset();
}

TDataSet* TDBGridModel::DataSet() const {
    return bound_ && bound_->Active() ? bound_.data() : nullptr;
}

int TDBGridModel::CurrentRow() const {
    const TDataSet* dataSet = DataSet();
    return dataSet != nullptr ? dataSet->RecNo() - 1 : -1;
}

void TDBGridModel::Reset() {
    beginResetModel();
    const TDataSet* dataSet = DataSet();
    rows_ = dataSet != nullptr ? dataSet->FetchedCount() : 0;
    columns_ = dataSet != nullptr ? dataSet->FieldCount() : 0;
    indicatorRow_ = CurrentRow();
    readFailed_ = false;
    endResetModel();
    emit CurrentRowChanged(indicatorRow_);
}

void TDBGridModel::ShowFetchedRows() {
    const TDataSet* dataSet = DataSet();
    const int fetched = dataSet != nullptr ? dataSet->FetchedCount() : 0;
    if (fetched > rows_) {
        beginInsertRows(QModelIndex(), rows_, fetched - 1);
        rows_ = fetched;
        endInsertRows();
    }
}

void TDBGridModel::FollowScroll() {
    ShowFetchedRows();
    const int previous = indicatorRow_;
    indicatorRow_ = CurrentRow();
    if (previous == indicatorRow_) {
        return;
    }
    if (previous >= 0 && previous < rows_) {
        emit headerDataChanged(Qt::Vertical, previous, previous);
    }
    if (indicatorRow_ >= 0) {
        emit headerDataChanged(Qt::Vertical, indicatorRow_, indicatorRow_);
    }
    emit CurrentRowChanged(indicatorRow_);
}

int TDBGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int TDBGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QVariant TDBGridModel::data(const QModelIndex& index, int role) const {
    const TDataSet* dataSet = DataSet();
    if (dataSet == nullptr || !index.isValid() || index.row() >= rows_ ||
        index.column() >= columns_) {
        return {};
    }
    // The cached counts are reset whenever the data set opens or closes, and rows read are never
    // given back while it is open: the view never knows a row or column the data set lacks.
    Q_ASSERT(rows_ <= dataSet->FetchedCount() && columns_ <= dataSet->FieldCount());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            return DisplayTextOf(dataSet->FetchedValue(index.row(), index.column()));
        case Qt::TextAlignmentRole:
            return IsNumeric(dataSet->Fields(index.column()).DataType())
                       ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                       : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant TDBGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        return section == indicatorRow_ ? QString(QChar(kIndicator)) : QString();
    }
    const TDataSet* dataSet = DataSet();
    if (dataSet == nullptr || section < 0 || section >= columns_) {
        return {};
    }
    return dataSet->Fields(section).DisplayLabel();
}

Qt::ItemFlags TDBGridModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

bool TDBGridModel::canFetchMore(const QModelIndex& parent) const {
    const TDataSet* dataSet = DataSet();
    if (parent.isValid() || dataSet == nullptr) {
        return false;
    }
    if (readFailed_) {
        return rows_ < dataSet->FetchedCount();
    }
    return rows_ < dataSet->FetchedCount() || !dataSet->AllFetched();
}

void TDBGridModel::fetchMore(const QModelIndex& parent) {
    TDataSet* dataSet = DataSet();
    if (parent.isValid() || dataSet == nullptr) {
        return;
    }
    if (held_) {
        heldAsked_ = true;
        return;
    }
    // Whole screens: the rows shown grow to the next multiple of the batch. The row that opening
    // read, and rows read by the data set's own moves, count towards it.
    const int target = (rows_ / fetchBatch_ + 1) * fetchBatch_;
    const int wanted = target - dataSet->FetchedCount();
    if (wanted > 0) {
        // A failing read is the data set's error: it goes to the application's handler.
        readFailed_ = !Dispatch(dataSet, [&] { dataSet->FetchAhead(wanted); });
    }
    ShowFetchedRows();
}

}  // namespace kavro::platform
