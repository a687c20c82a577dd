/*
 * Runs one statement on a local connection. The constructor refreshes the catalogue, translates
 * the text and prepares it when its kind needs a prepared statement; bind stores values by
 * parameter place; execute retranslates by the bound values' types where the translation asks for
 * it, prepares again when the rights changed, then either reads a query's first row or runs the
 * statement to its end. fetch hands out the row read ahead before stepping further. Every call
 * holds a CallLock on a gate shared with the connection, and live turns a closed connection into a
 * NotLoggedOn error. The public Cursor forwards each call to its server or local implementation.
 */
#include "cursor_impl.h"

#include "bind_typing.h"
#include "dialect/values/ora_codes.h"
#include "kavro/sql_text.h"
#include "pg/server_cursor.h"
#include "row_locks.h"
#include "statement_runner.h"
#include "value_codec.h"

namespace kavro::engine {

namespace {

[[noreturn]] void notLoggedOn() {
    throw ora::detailed(ora::Code::NotLoggedOn, "the cursor's connection was closed");
}

}  // namespace

Cursor::Impl::Impl(Connection::Impl& connection, std::string_view sql)
    : gate_(connection.sharedGate()), connection_(&connection), sql_(sql) {
    // gate_ is copied first, so the cursor keeps the gate even after its connection is gone.
    CallLock call(*gate_);
    connection.refreshCatalogue();
    untyped_ = connection.translate(sql);
    translation_ = untyped_;
    // Sized from the text-only translation; unbound places stay Null until bind fills them.
    values_.resize(translation_->parameters.size());
    if (preparesStatement(translation_->kind)) {
        prepare(connection);
    }
    // Registered last: if anything above throws, no destructor runs, and the connection must not
    // keep a pointer to a cursor that was never built.
    connection.addCursor(this);
}

void Cursor::Impl::prepare(Connection::Impl& connection) {
    WithTablesScope with(connection.gate(), translation_->withTables);
    statement_ = connection.prepare(translation_->sql);
    // Recorded so that execute can tell when grants or revokes since then require preparing again.
    rightsEpoch_ = connection.rights().epoch();
}

void Cursor::Impl::typeByBinds(Connection::Impl& connection) {
    dialect::BindTypes binds = bindTypesOf(untyped_->parameters, values_);
    // With no bind types the text-only translation is used as it is. The result is compared by
    // pointer, so only a different translation object drops the statement and prepares it again.
    auto typed = binds.empty() ? untyped_ : connection.translate(sql_, std::move(binds));
    if (typed != translation_) {
        translation_ = std::move(typed);
        statement_ = Statement();
        if (preparesStatement(translation_->kind)) {
            prepare(connection);
        }
    }
}

Cursor::Impl::~Impl() {
    try {
        CallLock call(*gate_);
        connection_->removeCursor(this);
    } catch (const Error&) {
        // The connection closed first and has already let go of this cursor.
    }
}

void Cursor::Impl::connectionClosed() {
    // live checks connection_ before any statement use, so later calls fail with NotLoggedOn
    // rather than touching the closed handle.
    statement_ = Statement();
    connection_ = nullptr;
    onRow_ = false;
    rowAhead_ = false;
}

Connection::Impl& Cursor::Impl::live() const {
    if (!connection_) {
        notLoggedOn();
    }
    return *connection_;
}

void Cursor::Impl::bind(std::string_view name, const Value& value) {
    CallLock call(*gate_);
    // Looks the name up in the translation in use now; values stay bound across executes until
    // replaced.
    values_[parameterPlace(translation_->parameters, name)] = value;
}

Value Cursor::Impl::parameter(const std::string& upperName) const {
    const auto& names = translation_->parameters;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == upperName) {
            return values_[i];
        }
    }
    // A name the statement uses but whose place in the list cannot be found is reported as not
    // bound.
    throw ora::detailed(ora::Code::NotAllBound, upperName);
}

void Cursor::Impl::execute() {
    CallLock call(*gate_);
    Connection::Impl& connection = live();
    // Rights granted or revoked since the statement was prepared count now, as for a new one.
    connection.refreshCatalogue();
    if (untyped_->typedByBinds) {
        typeByBinds(connection);
    }
    // typeByBinds may already have prepared again and updated rightsEpoch_; then this check does
    // not prepare a second time. An empty statement_ is a kind that is never prepared.
    if (statement_ && rightsEpoch_ != connection.rights().epoch()) {
        prepare(connection);
    }
    WithTablesScope with(connection.gate(), translation_->withTables);
    // Cleared before running, so a statement that throws leaves executed_ false and fetch returns
    // false.
    executed_ = false;
    onRow_ = false;
    rowAhead_ = false;
    finished_ = false;
    rowsAffected_ = 0;
    columns_.clear();
    // Reads the values at the moment each parameter is bound, not when the lambda is made.
    const auto source = [this](const std::string& name) { return parameter(name); };
    if (isQuery()) {
        // A query keeps its statement open for fetch; everything else runs to its end.
        lockForUpdate(connection, translation_->rowLock);
        bindParameters(statement_, translation_->parameters, source);
        // The first row is read here to learn the storage types of columns with no declared type
        // or hint; fetch hands it out first.
        rowAhead_ = statement_.step();
        finished_ = !rowAhead_;
        describeColumns(rowAhead_);
    } else {
        rowsAffected_ =
            runTranslated(connection, *translation_, source, statement_ ? &statement_ : nullptr);
    }
    executed_ = true;
}

// Declared type first (DATE, NUMBER, VARCHAR2...), then what the translator knows of the
// expression, then the first row's value; Text when nothing tells.
void Cursor::Impl::describeColumns(bool haveRow) {
    sqlite3_stmt* stmt = statement_.get();
    const int count = sqlite3_column_count(stmt);
    const auto& hints = translation_->columnHints;
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        std::optional<FieldType> type = declaredFieldType(sqlite3_column_decltype(stmt, i));
        if (!type && index < hints.size()) {
            type = hints[index];
        }
        // With no row this step is skipped: an empty result of an expression with no declared type
        // and no hint gives Text.
        if (!type && haveRow) {
            type = storageFieldType(sqlite3_column_type(stmt, i));
        }
        const char* name = sqlite3_column_name(stmt, i);
        columns_.push_back({name ? name : "", type.value_or(FieldType::Text)});
    }
}

bool Cursor::Impl::fetch() {
    CallLock call(*gate_);
    Connection::Impl& connection = live();
    // A statement that is not a query, or a cursor not yet executed, has no rows: false, not an
    // error.
    if (!isQuery() || !executed_) {
        return false;
    }
    if (rowAhead_) {
        rowAhead_ = false;
        onRow_ = true;
        ++connection.rowsFetched;
        return true;
    }
    if (finished_) {
        onRow_ = false;
        return false;
    }
    try {
        onRow_ = statement_.step();
    } catch (...) {
        onRow_ = false;
        // Marked finished so that later fetches return false without stepping a statement that
        // already failed.
        finished_ = true;
        throw;
    }
    finished_ = !onRow_;
    if (onRow_) {
        ++connection.rowsFetched;
    }
    return onRow_;
}

Value Cursor::Impl::value(std::size_t column) const {
    CallLock call(*gate_);
    live();
    // Before the first fetch, and after the last one returned false, there is no current row.
    if (!onRow_) {
        throw ora::error(ora::Code::FetchOutOfSequence);
    }
    if (column >= columns_.size()) {
        throw ora::error(ora::Code::NotInSelectList);
    }
    // Each value is converted by the type fixed when execute described the columns, not by the
    // row's own storage type.
    return columnValue(statement_.get(), static_cast<int>(column), columns_[column].type);
}

// The public cursor hands each call to the cursor of its connection's driver.
Cursor::Cursor(Connection& connection, std::string_view sql) {
    // A connection has either a server or an Impl, so each public call below forwards to whichever
    // of server_ and impl_ was made.
    if (auto* server = connection.server()) {
        server_ = std::make_unique<ServerImpl>(*server, sql);
    } else {
        impl_ = std::make_unique<Impl>(connection.impl(), sql);
    }
}

Cursor::~Cursor() = default;

const std::vector<std::string>& Cursor::parameterNames() const {
    return server_ ? server_->parameterNames() : impl_->parameterNames();
}
void Cursor::bind(std::string_view name, const Value& value) {
    server_ ? server_->bind(name, value) : impl_->bind(name, value);
}
void Cursor::execute() {
    server_ ? server_->execute() : impl_->execute();
}
bool Cursor::isQuery() const {
    return server_ ? server_->isQuery() : impl_->isQuery();
}
const std::vector<Column>& Cursor::columns() const {
    return server_ ? server_->columns() : impl_->columns();
}
bool Cursor::fetch() {
    return server_ ? server_->fetch() : impl_->fetch();
}
Value Cursor::value(std::size_t column) const {
    return server_ ? server_->value(column) : impl_->value(column);
}
std::int64_t Cursor::rowsAffected() const {
    return server_ ? server_->rowsAffected() : impl_->rowsAffected();
}

}  // namespace kavro::engine
