// Where a report's rows come from. The layout engine walks a pipeline from its first row to its
// end and reads field values of the current row by name.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/db/data_source.h"
#include "platform/db/variant.h"

namespace kavro::platform {

class TppDataPipeline : public QObject {
    Q_OBJECT

  public:
    explicit TppDataPipeline(QObject* parent = nullptr) : QObject(parent) {}

    // Moves to the first row; false when there is none.
    virtual bool First() = 0;
    // Moves to the next row; false past the last one.
    virtual bool Next() = 0;
    // The value of a field of the current row; an unknown field raises an error naming it.
    virtual Variant FieldValue(const QString& fieldName) const = 0;
    // The places of fields in the rows, found once so that a layout reads every row by place; an
    // unknown field raises as FieldValue does. Valid while the rows stay open.
    virtual std::vector<int> FieldPlaces(const QStringList& fieldNames) const = 0;
    // The value at a place FieldPlaces gave, of the current row.
    virtual Variant FieldValueAt(int place) const = 0;
};

// A pipeline over the data set of a data source, read as the data set reads (rows already read
// are kept by the data set, so a second pass does not run the query again).
class TppDBPipeline : public TppDataPipeline {
    Q_OBJECT

  public:
    explicit TppDBPipeline(QObject* parent = nullptr) : TppDataPipeline(parent) {}

    TDataSource* DataSource() const { return dataSource_.data(); }
    void SetDataSource(TDataSource* source) { dataSource_ = source; }

    bool First() override;
    bool Next() override;
    Variant FieldValue(const QString& fieldName) const override;
    std::vector<int> FieldPlaces(const QStringList& fieldNames) const override;
    Variant FieldValueAt(int place) const override;

  private:
    // The open data set; raises when there is no source, no data set or it is closed.
    TDataSet& OpenDataSet() const;

    QPointer<TDataSource> dataSource_;
};

// A pipeline over rows held in memory: field names and one list of values per row.
class TppRowsPipeline : public TppDataPipeline {
    Q_OBJECT

  public:
    explicit TppRowsPipeline(QObject* parent = nullptr) : TppDataPipeline(parent) {}

    void SetFields(const QStringList& names);
    // A row must have one value per field.
    void AddRow(std::vector<Variant> values);
    void Clear();
    int RowCount() const { return int(rows_.size()); }

    bool First() override;
    bool Next() override;
    Variant FieldValue(const QString& fieldName) const override;
    std::vector<int> FieldPlaces(const QStringList& fieldNames) const override;
    Variant FieldValueAt(int place) const override;

  private:
    int PlaceOf(const QString& fieldName) const;

    QStringList fields_;
    std::vector<std::vector<Variant>> rows_;
    std::size_t current_ = 0;
};

}  // namespace kavro::platform
