/*
 * Each accessor reads the value at the data set's current row through FieldValue and converts it,
 * with Null read as 0 for float and date-time.
 */
#include "platform/db/field.h"

#include "platform/db/dataset.h"

namespace kavro::platform {

Variant TField::AsVariant() const {
    return dataSet_.FieldValue(index_);
}

QString TField::AsString() const {
    const Variant value = AsVariant();
    // Binary values are decoded as UTF-8 text rather than passed to the Variant string conversion.
    if (value.Type() == VarType::Bytes) {
        return QString::fromUtf8(value.ToBytes());
    }
    return value.ToString();
}

double TField::AsFloat() const {
    const Variant value = AsVariant();
    return value.IsNull() ? 0.0 : value.ToFloat();
}

std::int64_t TField::AsInteger() const {
    return AsVariant().ToInteger();
}

TDateTime TField::AsDateTime() const {
    const Variant value = AsVariant();
    return value.IsNull() ? 0.0 : value.ToDateTime();
}

QByteArray TField::AsBytes() const {
    return AsVariant().ToBytes();
}

QString DisplayTextOf(const Variant& value) {
    // Binary data is never rendered as text in a grid.
    if (value.Type() == VarType::Bytes) {
        return QStringLiteral("(BLOB)");
    }
    return value.ToString();
}

QString TField::DisplayText() const {
    return DisplayTextOf(AsVariant());
}

}  // namespace kavro::platform
