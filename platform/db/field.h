// One column of an open data set, read at the data set's current row.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "platform/core/date_time.h"
#include "platform/db/field_type.h"
#include "platform/db/variant.h"

namespace kavro::platform {

class TDataSet;

// What a grid shows for a value: its text, but "(BLOB)" for a binary value.
QString DisplayTextOf(const Variant& value);

class TField {
  public:
    TField(const TDataSet& dataSet, int index, QString fieldName, TFieldType dataType)
        : dataSet_(dataSet), index_(index), fieldName_(std::move(fieldName)), dataType_(dataType) {}
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    const QString& FieldName() const { return fieldName_; }
    // The label set for display, or the field name when none was set.
    QString DisplayLabel() const { return displayLabel_.isEmpty() ? fieldName_ : displayLabel_; }
    QString DisplayName() const { return DisplayLabel(); }
    void SetDisplayLabel(const QString& label) { displayLabel_ = label; }
    TFieldType DataType() const { return dataType_; }
    int Index() const { return index_; }
    // Whether grids show the field.
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    const TDataSet& DataSet() const { return dataSet_; }

    bool IsNull() const { return AsVariant().IsNull(); }
    Variant AsVariant() const;
    // A Null field reads as empty text, 0 and an empty byte array; text converts with the format
    // settings and raises when it is not a number or a date.
    QString AsString() const;
    double AsFloat() const;
    std::int64_t AsInteger() const;
    TDateTime AsDateTime() const;
    QByteArray AsBytes() const;
    // What a grid shows: AsString, but "(BLOB)" for binary fields with a value.
    QString DisplayText() const;

  private:
    const TDataSet& dataSet_;
    int index_;
    QString fieldName_;
    QString displayLabel_;
    TFieldType dataType_;
    bool visible_ = true;
};

}  // namespace kavro::platform
