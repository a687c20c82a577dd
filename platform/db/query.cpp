/*
 * Runs its SQL on the connection of the database that the alias finds in the default session.
 * Opening prepares a cursor, binds each parameter the engine names, executes the statement and
 * hands rows to the data set one at a time through FetchRow. ExecSQL runs a statement without
 * opening and keeps the count of rows affected. Changing the SQL closes the query first and then
 * rebuilds the parameter list from the new text, and engine failures become EDatabaseError through
 * EngineCall.
 */
#include "platform/db/query.h"

#include "kavro/engine.h"
#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/engine_value.h"
#include "platform/db/param_scanner.h"
#include "platform/db/session.h"

namespace kavro::platform {

namespace {

// Any engine type that is not listed falls back to String.
TFieldType FieldTypeOf(engine::FieldType type) {
    switch (type) {
        case engine::FieldType::Float:
            return TFieldType::Float;
        case engine::FieldType::Integer:
            return TFieldType::Integer;
        case engine::FieldType::DateTime:
            return TFieldType::DateTime;
        case engine::FieldType::Text:
            return TFieldType::String;
        case engine::FieldType::Blob:
            return TFieldType::Blob;
    }
    return TFieldType::String;
}

}  // namespace

TQuery::TQuery(QObject* parent) : TDataSet(parent), params_(this) {
    // Closing before the text changes stops an open cursor from outliving the statement it was
    // made from.
    sql_.OnChanging = [this] { Close(); };
    sql_.OnChange = [this] { params_.Rebuild(ScanParamNames(StatementText())); };
}

TQuery::~TQuery() {
    // Closes here, while CloseCursor still reaches this class's override.
    Close();
}

void TQuery::SetDatabaseName(const QString& alias) {
    CheckInactive();
    databaseName_ = alias;
}

QString TQuery::StatementText() const {
    return sql_.Lines().join(QLatin1Char('\n'));
}

TDatabase& TQuery::ConnectedDatabase() {
    TDatabase* database = TSession::Default().FindDatabase(databaseName_);
    if (!database) {
        DatabaseError(QStringLiteral("Unknown database alias '%1'").arg(databaseName_), this);
    }
    database->Open();
    return *database;
}

std::unique_ptr<engine::Cursor> TQuery::Prepare(TDatabase& database) {
    const std::string text = StatementText().toStdString();
    engine::Connection& connection = database.Connection();
    auto cursor = EngineCall([&] { return std::make_unique<engine::Cursor>(connection, text); });
    Bind(*cursor);
    return cursor;
}

void TQuery::Bind(engine::Cursor& cursor) {
    for (const std::string& name : cursor.parameterNames()) {
        const TParam* param = params_.FindParam(QString::fromStdString(name));
        // The names come from the engine's cursor, and a name the list lacks or has not bound
        // raises, shown with the list's own spelling when it has one.
        if (!param || !param->Bound()) {
            const QString shown = param ? param->Name() : QString::fromStdString(name);
            DatabaseError(QStringLiteral("No value for parameter '%1'").arg(shown), this);
        }
        EngineCall([&] { cursor.bind(name, ToEngineValue(param->Value())); });
    }
}

std::vector<TDataSet::Column> TQuery::OpenCursor() {
    TDatabase& database = ConnectedDatabase();
    std::unique_ptr<engine::Cursor> cursor = Prepare(database);
    // Checked before executing, so Open never runs a statement that returns no rows.
    if (!EngineCall([&] { return cursor->isQuery(); })) {
        DatabaseError(QStringLiteral("The statement returns no rows: run it with ExecSQL"), this);
    }
    EngineCall([&] { cursor->execute(); });
    std::vector<Column> columns;
    for (const engine::Column& column : cursor->columns()) {
        columns.push_back({QString::fromStdString(column.name), FieldTypeOf(column.type)});
    }
    // Stored only after execute and the columns succeed; on an earlier throw the local cursor is
    // freed and CloseCursor finds nothing to release.
    cursor_ = std::move(cursor);
    database_ = &database;
    // Registers with the database so that the database's CloseDataSets can reach this query.
    database.AddDataSet(this);
    return columns;
}

bool TQuery::FetchRow(std::vector<Variant>& row) {
    if (!EngineCall([&] { return cursor_->fetch(); })) {
        return false;
    }
    // Reads every column of the fetched row in order, each through EngineCall.
    const std::size_t count = cursor_->columns().size();
    row.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        row.push_back(FromEngineValue(EngineCall([&] { return cursor_->value(i); })));
    }
    return true;
}

void TQuery::CloseCursor() noexcept {
    // Releases the cursor and unregisters from the database without throwing, since this runs from
    // Close and from the destructor.
    cursor_.reset();
    if (database_) {
        database_->RemoveDataSet(this);
    }
    database_ = nullptr;
}

void TQuery::ExecSQL() {
    // Refused while open; the cursor here is local and is freed on return, and rowsAffected_
    // changes only when execute succeeds.
    CheckInactive();
    TDatabase& database = ConnectedDatabase();
    std::unique_ptr<engine::Cursor> cursor = Prepare(database);
    EngineCall([&] { cursor->execute(); });
    rowsAffected_ = cursor->rowsAffected();
}

}  // namespace kavro::platform
