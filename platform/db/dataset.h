// A set of rows read forward from a source and kept, so that First can go back: opening reads only
// the first row and every Next past the rows read so far reads one more.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/field.h"
#include "platform/db/field_names.h"
#include "platform/db/variant.h"

namespace kavro::platform {

class TDataSet : public QObject {
    Q_OBJECT

  public:
    explicit TDataSet(QObject* parent = nullptr);
    ~TDataSet() override;

    bool Active() const { return active_; }
    void SetActive(bool active);
    // Runs AfterOpen once the first row is read; an error there leaves the data set open.
    void Open();
    void Close();

    void First();
    // At the last row, Next sets Eof and stays there.
    void Next();
    // A closed data set counts as empty, at both ends.
    bool Eof() const { return !active_ || eof_; }
    bool Bof() const { return !active_ || bof_; }
    bool IsEmpty() const { return !active_ || rows_.empty(); }
    // The current row counted from 1 (0 when empty); SetRecNo reads on until it reaches the row.
    int RecNo() const;
    void SetRecNo(int recNo);

    int FieldCount() const { return int(fields_.size()); }
    TField& Fields(int index) const;
    // Field names compare without regard to case. FieldByName raises "Field 'X' not found".
    TField& FieldByName(const QString& name) const;
    TField* FindField(const QString& name) const;

    // The value of a field at the current row; Null when the data set has no rows.
    Variant FieldValue(int index) const;

    // Rows read from the source so far, and whether the source has none left (a closed data set
    // has none). Grids show the rows read and read more as they scroll.
    int FetchedCount() const { return int(rows_.size()); }
    bool AllFetched() const { return !active_ || exhausted_; }
    // Reads up to `count` more rows without moving the current row; returns how many it read.
    int FetchAhead(int count);
    // A field's value in a row already read, the row counted from 0.
    Variant FetchedValue(int row, int field) const;
    // Changes a field's value in a row already read. The change lives in the data set's own copy
    // of the rows: it is never written to the source and goes when the data set closes.
    void SetFetchedValue(int row, int field, const Variant& value);

    std::function<void(TDataSet* sender)> AfterOpen;
    // Runs for each row as it is read into the copy (the row counted from 0), before anyone sees
    // it; it may change the row with SetFetchedValue.
    std::function<void(TDataSet* sender, int row)> OnRowRead;

  signals:
    // Opened or closed.
    void StateChanged();
    // The current row moved.
    void Scrolled();

  protected:
    struct Column {
        QString name;
        TFieldType type;
    };
    // The source of the rows: OpenCursor starts it (raising leaves the data set closed),
    // FetchRow reads the next row into `row` (false at the end), CloseCursor releases it.
    // A derived class closes itself in its destructor, while these still reach its overrides.
    virtual std::vector<Column> OpenCursor() = 0;
    virtual bool FetchRow(std::vector<Variant>& row) = 0;
    virtual void CloseCursor() noexcept = 0;

    void CheckActive() const;
    void CheckInactive() const;
    void CheckCell(int row, int field) const;

  private:
    bool FetchOne();
    void ResetState();

    bool active_ = false;
    bool bof_ = true;
    bool eof_ = true;
    bool exhausted_ = false;
    std::size_t current_ = 0;
    std::vector<std::unique_ptr<TField>> fields_;
    FieldNameIndex fieldIndex_;  // name to the field's place, whatever its case
    std::vector<std::vector<Variant>> rows_;
};

}  // namespace kavro::platform
