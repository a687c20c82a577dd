/*
 * Keeps a combo box in step with a list data set. Reload copies each row's list field into the
 * items and its key field into keys_, index for index, and Choose moves the data set to the row of
 * a picked item. SetListSource and WatchDataSet rewire the signals so the list is read again
 * whenever the source changes data set or the data set changes state. SetKeyValue finds an item by
 * key and then takes the same path as a user's pick.
 */
#include "platform/ui/db_lookup_combo.h"

#include <QSignalBlocker>

#include "platform/db/data_source.h"
#include "platform/db/dataset.h"
#include "platform/ui/events.h"

namespace kavro::platform {

namespace {

// Keys match by value: a company code read as a float matches the same code as an integer.
bool SameKey(const Variant& a, const Variant& b) {
    // A Null key never matches, so SetKeyValue with Null shows no item.
    if (a.IsNull() || b.IsNull()) {
        return false;
    }
    const auto numeric = [](const Variant& v) {
        return v.Type() == VarType::Integer || v.Type() == VarType::Float;
    };
    if (numeric(a) && numeric(b)) {
        // Integer 7 and Float 7.0 both give 7.0 here and match; any other mix of types compares as
        // text.
        return a.ToFloat() == b.ToFloat();
    }
    return a.ToString() == b.ToString();
}

}  // namespace

TDBLookupComboBox::TDBLookupComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    // Only the user's pick moves the data set; the program's changes go through SetKeyValue.
    connect(this, &QComboBox::activated, this,
            [this](int index) { Dispatch(this, [this, index] { Choose(index); }); });
}

void TDBLookupComboBox::SetListSource(TDataSource* source) {
    if (listSource_ == source) {
        return;
    }
    if (listSource_) {
        disconnect(listSource_, nullptr, this, nullptr);
    }
    listSource_ = source;
    if (source) {
        connect(source, &TDataSource::DataSetChanged, this, [this] { WatchDataSet(); });
    }
    WatchDataSet();
}

TDataSet* TDBLookupComboBox::ListDataSet() const {
    return listSource_ ? listSource_->DataSet() : nullptr;
}

void TDBLookupComboBox::WatchDataSet() {
    // Disconnecting first keeps at most one StateChanged connection, and only to the current data
    // set.
    disconnect(stateConnection_);
    if (TDataSet* dataSet = ListDataSet()) {
        stateConnection_ = connect(dataSet, &TDataSet::StateChanged, this, [this] { Reload(); });
    }
    Reload();
}

void TDBLookupComboBox::Reload() {
    clear();
    keys_.clear();
    TDataSet* dataSet = ListDataSet();
    if (dataSet == nullptr || !dataSet->Active()) {
        return;
    }
    const TField& key = dataSet->FieldByName(keyField_);
    const TField& shown = dataSet->FieldByName(listField_);
    // Blocks the box's own signals while items are added and the index is reset, so filling the
    // list raises no change notification.
    QSignalBlocker blocker(this);
    for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) {
        keys_.push_back(key.AsVariant());
        addItem(shown.AsString());
    }
    // The loop leaves the data set past its last row, so it is sent back to the first. No item is
    // shown until a key is set or the user picks one.
    dataSet->First();
    setCurrentIndex(-1);
}

Variant TDBLookupComboBox::KeyValue() const {
    const int index = currentIndex();
    return index >= 0 && index < int(keys_.size()) ? keys_[std::size_t(index)] : Variant();
}

void TDBLookupComboBox::SetKeyValue(const Variant& key) {
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (SameKey(keys_[i], key)) {
            setCurrentIndex(int(i));
            Choose(int(i));
            return;
        }
    }
    setCurrentIndex(-1);
}

void TDBLookupComboBox::Choose(int index) {
    TDataSet* dataSet = ListDataSet();
    if (dataSet != nullptr && dataSet->Active() && index >= 0) {
        // Item indexes count from 0 and record numbers from 1, so item 0 is record 1.
        dataSet->SetRecNo(index + 1);
    }
}

}  // namespace kavro::platform
