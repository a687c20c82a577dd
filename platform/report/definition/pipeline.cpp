#include "platform/report/definition/pipeline.h"

#include "platform/db/field.h"
#include "platform/report/definition/report_error.h"

namespace kavro::platform {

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
    if (dataSet.IsEmpty()) {
        return Variant();
    }
    return dataSet.FieldByName(fieldName).AsVariant();
}

void TppRowsPipeline::SetFields(const QStringList& names) {
    fields_ = names;
    rows_.clear();
    current_ = 0;
}

void TppRowsPipeline::AddRow(std::vector<Variant> values) {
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
    if (current_ < rows_.size()) {
        ++current_;
    }
    return current_ < rows_.size();
}

Variant TppRowsPipeline::FieldValue(const QString& fieldName) const {
    qsizetype index = 0;
    while (index < fields_.size() && fields_[index].compare(fieldName, Qt::CaseInsensitive) != 0) {
        ++index;
    }
    if (index == fields_.size()) {
        throw EReportError(QStringLiteral("Field '%1' not found").arg(fieldName));
    }
    if (current_ >= rows_.size()) {
        return Variant();
    }
    return rows_[current_][std::size_t(index)];
}

}  // namespace kavro::platform
