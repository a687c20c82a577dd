/*
 * Two row sources sharing one cursor interface: First and Next move the cursor and tell whether a
 * row is current, FieldValue reads by name, and FieldPlaces resolves names once into places for
 * FieldValueAt. TppDBPipeline forwards to the data set of its data source, throwing EReportError
 * when there is none or it is closed; TppRowsPipeline holds rows in memory under its list of field
 * names.
 */
#include "platform/report/definition/pipeline.h"

#include "platform/db/field.h"
#include "platform/report/definition/report_error.h"

namespace kavro::platform {

// Every call checks again, so a data set closed between rows fails at the next call rather than at
// First.
TDataSet& TppDBPipeline::OpenDataSet() const {
    TDataSet* dataSet = dataSource_ ? dataSource_->DataSet() : nullptr;
    if (dataSet == nullptr) {
        throw EReportError(QStringLiteral("Pipeline %1 has no data set").arg(objectName()));
    }
    if (!dataSet->Active()) {
        throw EReportError(
            QStringLiteral("The data set of pipeline %1 is not open").arg(objectName()));
    }
    return *dataSet;
}

bool TppDBPipeline::First() {
    TDataSet& dataSet = OpenDataSet();
    dataSet.First();
    return !dataSet.Eof();
}

bool TppDBPipeline::Next() {
    TDataSet& dataSet = OpenDataSet();
    dataSet.Next();
    return !dataSet.Eof();
}

Variant TppDBPipeline::FieldValue(const QString& fieldName) const {
    TDataSet& dataSet = OpenDataSet();
    // An empty data set gives a null Variant without looking up the field.
    if (dataSet.IsEmpty()) {
        return Variant();
    }
    return dataSet.FieldByName(fieldName).AsVariant();
}

std::vector<int> TppDBPipeline::FieldPlaces(const QStringList& fieldNames) const {
    const TDataSet& dataSet = OpenDataSet();
    std::vector<int> places;
    places.reserve(std::size_t(fieldNames.size()));
    for (const QString& name : fieldNames) {
        places.push_back(dataSet.FieldByName(name).Index());
    }
    return places;
}

Variant TppDBPipeline::FieldValueAt(int place) const {
    const TDataSet& dataSet = OpenDataSet();
    return dataSet.IsEmpty() ? Variant() : dataSet.FieldValue(place);
}

// Rows were sized for the old field list, so they are dropped along with the cursor.
void TppRowsPipeline::SetFields(const QStringList& names) {
    fields_ = names;
    rows_.clear();
    current_ = 0;
}

void TppRowsPipeline::AddRow(std::vector<Variant> values) {
    // With three fields, a two-value row throws "needs 3 values, not 2".
    if (int(values.size()) != fields_.size()) {
        throw EReportError(QStringLiteral("A row of pipeline %1 needs %2 values, not %3")
                               .arg(objectName())
                               .arg(fields_.size())
                               .arg(values.size()));
    }
    rows_.push_back(std::move(values));
}

void TppRowsPipeline::Clear() {
    rows_.clear();
    current_ = 0;
}

bool TppRowsPipeline::First() {
    current_ = 0;
    return !rows_.empty();
}

bool TppRowsPipeline::Next() {
    // The cursor stops one past the end: with two rows Next moves 0 to 1 (true), then 1 to 2
    // (false), and stays at 2 afterwards.
    if (current_ < rows_.size()) {
        ++current_;
    }
    return current_ < rows_.size();
}

int TppRowsPipeline::PlaceOf(const QString& fieldName) const {
    for (qsizetype place = 0; place < fields_.size(); ++place) {
        // Case-insensitive, and the first matching name wins when the list holds a name twice.
        if (fields_[place].compare(fieldName, Qt::CaseInsensitive) == 0) {
            return int(place);
        }
    }
    throw EReportError(QStringLiteral("Field '%1' not found").arg(fieldName));
}

Variant TppRowsPipeline::FieldValue(const QString& fieldName) const {
    return FieldValueAt(PlaceOf(fieldName));
}

std::vector<int> TppRowsPipeline::FieldPlaces(const QStringList& fieldNames) const {
    std::vector<int> places;
    places.reserve(std::size_t(fieldNames.size()));
    for (const QString& name : fieldNames) {
        places.push_back(PlaceOf(name));
    }
    return places;
}

Variant TppRowsPipeline::FieldValueAt(int place) const {
    Q_ASSERT(place >= 0 && place < fields_.size());
    // No current row, either empty or past the end, gives a null Variant; the place is checked
    // only by the assertion in debug builds.
    return current_ < rows_.size() ? rows_[current_][std::size_t(place)] : Variant();
}

}  // namespace kavro::platform
