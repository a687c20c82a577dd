// The rows of a data set as a read-only table model for the data grid. The model never reads the
// whole result: it shows the rows the data set has read and reads more, a batch at a time, when
// the view asks (canFetchMore / fetchMore) as the user scrolls. It follows the data set: opening
// or closing it makes the columns anew, moving its current row moves the indicator.
#pragma once

#include <QAbstractTableModel>
#include <QMetaObject>
#include <QPointer>

#include "platform/db/data_source.h"

namespace kavro::platform {

class TDBGridModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    explicit TDBGridModel(QObject* parent = nullptr);

    TDataSource* DataSource() const { return source_.data(); }
    void SetDataSource(TDataSource* source);
    // The open data set shown, or nullptr.
    TDataSet* DataSet() const;

    // Rows read by one fetchMore; the grid sets it to the rows one screen holds.
    int FetchBatch() const { return fetchBatch_; }
    void SetFetchBatch(int rows) { fetchBatch_ = rows < 1 ? 1 : rows; }

    // While held, fetchMore reads nothing and only notes that it was asked: the view asks when
    // the data set's own moves make the last row current, and those moves must read no more
    // than they need. Returns whether a fetch was asked for while held.
    void HoldFetch() {
        held_ = true;
        heldAsked_ = false;
    }
    bool ReleaseFetch() {
        held_ = false;
        return heldAsked_;
    }

    // The data set's current row counted from 0, or -1 when it has none.
    int CurrentRow() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

  signals:
    // The data set's current row moved (row counted from 0, -1 for none).
    void CurrentRowChanged(int row);

  private:
    void Rebind();
    void Reset();
    void FollowScroll();
    // Tells the view about rows the data set read on its own (Next, SetRecNo).
    void ShowFetchedRows();

    QPointer<TDataSource> source_;
    QPointer<TDataSet> bound_;
    QMetaObject::Connection stateConnection_;
    QMetaObject::Connection scrollConnection_;
    QMetaObject::Connection sourceConnection_;
    int rows_ = 0;     // rows the view knows of
    int columns_ = 0;  // fields of the open data set
    int indicatorRow_ = -1;
    bool readFailed_ = false;
    bool held_ = false;
    bool heldAsked_ = false;  // a failed read is not retried until the data set opens again
    int fetchBatch_ = 32;
};

}  // namespace kavro::platform
