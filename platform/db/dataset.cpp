/*
 * Keeps the rows that a derived class's cursor yields in an in-memory copy. Open builds the fields
 * from OpenCursor's columns and reads the first row. Next and SetRecNo read more through FetchOne
 * only when they pass the rows held, and Close releases the cursor and drops the fields and rows.
 * FetchOne is the single path by which rows enter, and active_, bof_, eof_, exhausted_ and
 * current_ together describe the position; ResetState resets them all at once.
 */
#include "platform/db/dataset.h"

#include <stdexcept>

#include "platform/db/database_error.h"

namespace kavro::platform {

TDataSet::TDataSet(QObject* parent) : QObject(parent) {}

TDataSet::~TDataSet() = default;

void TDataSet::SetActive(bool active) {
    active ? Open() : Close();
}

void TDataSet::Open() {
    // A second Open is a no-op, so it never starts another cursor over the one already held.
    if (active_) {
        return;
    }
    const std::vector<Column> columns = OpenCursor();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        fields_.push_back(
            std::make_unique<TField>(*this, int(i), columns[i].name, columns[i].type));
        // The first of two names that differ only in case is the one found.
        fieldIndex_.emplace(columns[i].name, int(i));
    }
    // Set before the first fetch so that, if it throws, Close passes its own guard and really
    // releases the cursor and clears the fields.
    active_ = true;
    try {
        FetchOne();
    } catch (...) {
        Close();
        throw;
    }
    bof_ = true;
    // Eof is set at open only when the source had no first row.
    eof_ = rows_.empty();
    emit StateChanged();
    if (AfterOpen) {
        AfterOpen(this);
    }
}

void TDataSet::Close() {
    // Closing a closed data set does nothing, so CloseCursor runs once per open.
    if (!active_) {
        return;
    }
    CloseCursor();
    ResetState();
    emit StateChanged();
}

void TDataSet::ResetState() {
    active_ = false;
    bof_ = eof_ = true;
    exhausted_ = false;
    current_ = 0;
    fields_.clear();
    fieldIndex_.clear();
    rows_.clear();
}

bool TDataSet::FetchOne() {
    // Once the source has reported its end, FetchRow is never called again until the data set is
    // reopened.
    if (exhausted_) {
        return false;
    }
    std::vector<Variant> row;
    if (!FetchRow(row)) {
        exhausted_ = true;
        return false;
    }
    // Pads or cuts each row to the field count, so every index below FieldCount is valid in every
    // row.
    row.resize(fields_.size());
    rows_.push_back(std::move(row));
    if (OnRowRead) {
        OnRowRead(this, int(rows_.size()) - 1);
    }
    return true;
}

// The rows already read are kept, so going back reads nothing from the source.
void TDataSet::First() {
    CheckActive();
    current_ = 0;
    bof_ = true;
    eof_ = rows_.empty();
    emit Scrolled();
}

void TDataSet::Next() {
    CheckActive();
    if (eof_) {
        return;
    }
    // Moves within the rows held, and reads one more only at the last of them. With 3 rows held
    // and current_ at 2, FetchOne runs; if it fails, current_ stays 2 and Eof is set.
    if (current_ + 1 < rows_.size() || FetchOne()) {
        ++current_;
        bof_ = false;
        emit Scrolled();
    } else {
        eof_ = true;
    }
}

int TDataSet::RecNo() const {
    return IsEmpty() ? 0 : int(current_) + 1;
}

void TDataSet::SetRecNo(int recNo) {
    CheckActive();
    // Reads only as far as needed: SetRecNo(5) with 2 rows held reads at most 3 more, and stops
    // early at the end of the source.
    while (recNo > int(rows_.size()) && FetchOne()) {
    }
    // A number below 1, or one past the last row, raises, and so does any number on an empty data
    // set.
    if (recNo < 1 || recNo > int(rows_.size())) {
        DatabaseError(QStringLiteral("Record %1 not found").arg(recNo), this);
    }
    current_ = std::size_t(recNo - 1);
    // Landing on a row clears Eof even when it is the last row; only a Next past it sets Eof
    // again.
    bof_ = current_ == 0;
    eof_ = false;
    emit Scrolled();
}

TField& TDataSet::Fields(int index) const {
    if (index < 0 || index >= FieldCount()) {
        throw std::out_of_range("Field index out of bounds (" + std::to_string(index) + ")");
    }
    return *fields_[std::size_t(index)];
}

TField* TDataSet::FindField(const QString& name) const {
    const auto it = fieldIndex_.find(name);
    // A closed data set has an empty index, so any lookup there gives null rather than raising.
    return it == fieldIndex_.end() ? nullptr : fields_[std::size_t(it->second)].get();
}

TField& TDataSet::FieldByName(const QString& name) const {
    CheckActive();
    TField* field = FindField(name);
    if (!field) {
        DatabaseError(QStringLiteral("Field '%1' not found").arg(name), this);
    }
    return *field;
}

Variant TDataSet::FieldValue(int index) const {
    CheckActive();
    // With no rows, every field reads as Null instead of indexing into an empty copy.
    if (rows_.empty()) {
        return {};
    }
    // The bounds-checked at() raises std::out_of_range for a field index outside the row.
    return rows_[current_].at(std::size_t(index));
}

int TDataSet::FetchAhead(int count) {
    CheckActive();
    int read = 0;
    // A count of zero or less reads nothing and returns 0.
    while (read < count && FetchOne()) {
        ++read;
    }
    return read;
}

Variant TDataSet::FetchedValue(int row, int field) const {
    CheckCell(row, field);
    return rows_[std::size_t(row)][std::size_t(field)];
}

void TDataSet::SetFetchedValue(int row, int field, const Variant& value) {
    CheckCell(row, field);
    rows_[std::size_t(row)][std::size_t(field)] = value;
}

void TDataSet::CheckCell(int row, int field) const {
    CheckActive();
    // Only rows already read can be reached here; nothing is fetched to reach a higher row.
    if (row < 0 || row >= FetchedCount() || field < 0 || field >= FieldCount()) {
        throw std::out_of_range("Row or field out of bounds (" + std::to_string(row) + ", " +
                                std::to_string(field) + ")");
    }
}

void TDataSet::CheckActive() const {
    if (!active_) {
        DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"), this);
    }
}

void TDataSet::CheckInactive() const {
    if (active_) {
        DatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"), this);
    }
}

}  // namespace kavro::platform
