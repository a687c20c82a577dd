// A drop-down list over the rows of a data set, not bound to a field: it shows one field of each
// row (ListField) and stands for another (KeyField). The list's data set follows the choice: its
// current row is the row the list shows, so the form reads the chosen row's other fields there.
#pragma once

#include <QComboBox>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <vector>

#include "platform/db/data_source.h"
#include "platform/db/variant.h"

namespace kavro::platform {

class TDBLookupComboBox : public QComboBox {
    Q_OBJECT

  public:
    explicit TDBLookupComboBox(QWidget* parent = nullptr);

    // The rows offered; the list is read again each time the data set opens.
    TDataSource* ListSource() const { return listSource_.data(); }
    void SetListSource(TDataSource* source);
    QString KeyField() const { return keyField_; }
    void SetKeyField(const QString& field) { keyField_ = field; }
    QString ListField() const { return listField_; }
    void SetListField(const QString& field) { listField_ = field; }

    // The key of the row shown; Null when none is shown.
    Variant KeyValue() const;
    // Shows the row with that key and makes it the data set's current row. A key no row has
    // shows nothing and leaves the current row where it was.
    void SetKeyValue(const Variant& key);

  private:
    TDataSet* ListDataSet() const;
    void WatchDataSet();
    void Reload();
    void Choose(int index);

    QPointer<TDataSource> listSource_;
    QMetaObject::Connection stateConnection_;
    QString keyField_;
    QString listField_;
    std::vector<Variant> keys_;  // by item index
};

}  // namespace kavro::platform
