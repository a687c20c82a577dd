// A query on a database alias: its statement is a list of lines sent joined by line breaks, its
// :name parameters are typed by the values given to them, and its rows are read on demand.
#pragma once

#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>

#include "platform/core/strings.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/params.h"

namespace kavro::engine {
class Cursor;
}

namespace kavro::platform {

class TQuery : public TDataSet {
    Q_OBJECT

  public:
    explicit TQuery(QObject* parent = nullptr);
    ~TQuery() override;

    // The alias, resolved to its database component when the query runs; refused while open.
    QString DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const QString& alias);

    // Each change of the statement closes the query and reads its parameter names again; a
    // parameter whose name is still there keeps its value (so Clear and then Add start afresh).
    TStrings& SQL() { return sql_; }
    const TStrings& SQL() const { return sql_; }
    TParams& Params() { return params_; }
    const TParams& Params() const { return params_; }
    TParam& ParamByName(const QString& name) { return params_.ParamByName(name); }

    // Runs a statement that returns no rows (or ignores the rows); the query must be closed.
    void ExecSQL();
    std::int64_t RowsAffected() const { return rowsAffected_; }

    // The database component the open query runs on; null while closed.
    TDatabase* Database() const { return database_.data(); }

  protected:
    std::vector<Column> OpenCursor() override;
    bool FetchRow(std::vector<Variant>& row) override;
    void CloseCursor() noexcept override;

  private:
    QString StatementText() const;
    // The component of the alias, connected (it connects from its parameters when it is not).
    TDatabase& ConnectedDatabase();
    std::unique_ptr<engine::Cursor> Prepare(TDatabase& database);
    void Bind(engine::Cursor& cursor);

    QString databaseName_;
    TStrings sql_;
    TParams params_;
    std::int64_t rowsAffected_ = 0;
    std::unique_ptr<engine::Cursor> cursor_;
    QPointer<TDatabase> database_;
};

}  // namespace kavro::platform
