// Links data-aware controls (grids, report pipelines) to a data set.
#pragma once

#include <QObject>
#include <QPointer>

#include "platform/db/dataset.h"

namespace kavro::platform {

class TDataSource : public QObject {
    Q_OBJECT

  public:
    explicit TDataSource(QObject* parent = nullptr) : QObject(parent) {}

    // Null once the data set is freed.
    TDataSet* DataSet() const { return dataSet_.data(); }
    void SetDataSet(TDataSet* dataSet) {
        if (dataSet_ == dataSet) {
            return;
        }
        dataSet_ = dataSet;
        emit DataSetChanged();
    }

  signals:
    void DataSetChanged();

  private:
    QPointer<TDataSet> dataSet_;
};

}  // namespace kavro::platform
