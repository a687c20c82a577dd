#include "server_cursor.h"

#include <algorithm>
#include <cassert>

#include "bind_typing.h"
#include "dialect/values/ora_codes.h"
#include "kavro/sql_text.h"
#include "server_values.h"

namespace kavro::engine {

Cursor::ServerImpl::ServerImpl(Connection::ServerImpl& connection, std::string_view sql)
    : gate_(connection.sharedGate()), connection_(&connection), sql_(sql) {
    CallLock call(*gate_);
    untyped_ = connection.translate(sql);
    translation_ = untyped_;
    values_.resize(translation_->parameters.size());
    connection.addCursor(this);
}

Cursor::ServerImpl::~ServerImpl() {
    try {
        CallLock call(*gate_);
        connection_->removeCursor(this);
        releaseServerCursor();
    } catch (const Error&) {
        // The connection closed first (and took the server cursor with it), or the server went.
    }
}

void Cursor::ServerImpl::connectionClosed() {
    connection_ = nullptr;
    serverCursor_.clear();
    batches_.clear();
    onRow_ = false;
}

Connection::ServerImpl& Cursor::ServerImpl::live() const {
    if (!connection_) {
        throw ora::detailed(ora::Code::NotLoggedOn, "the cursor's connection was closed");
    }
    return *connection_;
}

void Cursor::ServerImpl::bind(std::string_view name, const Value& value) {
    CallLock call(*gate_);
    values_[parameterPlace(untyped_->parameters, name)] = value;
}

void Cursor::ServerImpl::retranslateForBinds(Connection::ServerImpl& connection) {
    dialect::BindTypes binds = bindTypesOf(untyped_->parameters, values_);
    translation_ = binds.empty() ? untyped_ : connection.translate(sql_, std::move(binds));
}

void Cursor::ServerImpl::execute() {
    CallLock call(*gate_);
    Connection::ServerImpl& connection = live();
    releaseServerCursor();
    batches_.clear();
    columns_.clear();
    executed_ = false;
    onRow_ = false;
    row_ = -1;
    rowsAffected_ = 0;
    if (untyped_->typedByBinds) {
        retranslateForBinds(connection);
    }
    try {
        run(connection);
    } catch (const Error& e) {
        // A kept translation may date from before another session changed a table it reads (the
        // change is announced when it commits): translated afresh, it runs once more if that
        // changes it. The failed run undid itself.
        releaseServerCursor();
        batches_.clear();
        columns_.clear();
        if (!mayBeOutdated(e) || !translateAfresh(connection)) {
            throw;
        }
        run(connection);
    }
    executed_ = true;
}

void Cursor::ServerImpl::run(Connection::ServerImpl& connection) {
    // The values in the order of the translation's parameters ($1, $2, ...), which a typed
    // translation keeps.
    std::vector<Value> values;
    for (const auto& name : translation_->parameters) {
        const auto& names = untyped_->parameters;
        const auto at = std::find(names.begin(), names.end(), name);
        if (at == names.end()) {
            throw ora::detailed(ora::Code::NotAllBound, name);
        }
        values.push_back(values_[static_cast<std::size_t>(at - names.begin())]);
    }
    if (isQuery()) {
        serverCursor_ = connection.declare(translation_->sql, values);
        uncommitted_ = true;
        auto first = connection.fetch(serverCursor_, kFirstBatch);
        describeColumns(first.get());
        take(std::move(first), kFirstBatch);
    } else {
        rowsAffected_ = connection.run(*translation_, values);
    }
}

bool Cursor::ServerImpl::mayBeOutdated(const Error& e) {
    // What the server says of a name or a type that is not what the translation took it for.
    return e.code() == static_cast<int>(ora::Code::InvalidIdentifier) ||
           e.code() == static_cast<int>(ora::Code::NoSuchTable) ||
           e.code() == static_cast<int>(ora::Code::Internal);
}

bool Cursor::ServerImpl::translateAfresh(Connection::ServerImpl& connection) {
    auto untyped = connection.translateAfresh(sql_);
    // The same text names the same binds, in the same order.
    assert(untyped->parameters == untyped_->parameters);
    auto typed = untyped;
    if (untyped->typedByBinds) {
        if (dialect::BindTypes binds = bindTypesOf(untyped->parameters, values_); !binds.empty()) {
            typed = connection.translateAfresh(sql_, std::move(binds));
        }
    }
    if (typed->sql == translation_->sql) {
        return false;  // the statement's own failure: what was kept still fits
    }
    // The database changed under what the connection kept.
    connection.forgetTranslations();
    untyped_ = std::move(untyped);
    translation_ = std::move(typed);
    return true;
}

// The server's type first; where it says nothing (an untyped literal), what the translator knows
// of the expression; Text when nothing tells.
void Cursor::ServerImpl::describeColumns(const PGresult* result) {
    const int count = PQnfields(result);
    const auto& hints = translation_->columnHints;
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        std::optional<FieldType> type =
            pg::fieldTypeOf(PQftype(result, i), PQftable(result, i) != InvalidOid);
        if (!type && index < hints.size()) {
            type = hints[index];
        }
        columns_.push_back({PQfname(result, i), type.value_or(FieldType::Text)});
    }
}

void Cursor::ServerImpl::take(pg::ResultHandle batch, int asked) {
    const bool last = asked == 0 || PQntuples(batch.get()) < asked;
    if (PQntuples(batch.get()) > 0) {
        batches_.push_back(std::move(batch));
    }
    if (last) {
        releaseServerCursor();
    }
}

void Cursor::ServerImpl::releaseServerCursor() {
    if (serverCursor_.empty() || !connection_) {
        return;
    }
    const std::string name = std::move(serverCursor_);
    serverCursor_.clear();
    connection_->release(name);
}

void Cursor::ServerImpl::readRestBeforeRollback() {
    if (serverCursor_.empty() || !uncommitted_) {
        return;
    }
    take(connection_->fetch(serverCursor_, 0), 0);
}

bool Cursor::ServerImpl::fetch() {
    CallLock call(*gate_);
    Connection::ServerImpl& connection = live();
    if (!isQuery() || !executed_) {
        return false;
    }
    onRow_ = false;
    if (!batches_.empty() && row_ + 1 < PQntuples(batches_.front().get())) {
        ++row_;
        onRow_ = true;
        return true;
    }
    if (!batches_.empty()) {
        batches_.pop_front();
    }
    row_ = -1;
    if (batches_.empty() && !serverCursor_.empty()) {
        try {
            take(connection.fetch(serverCursor_, kLaterBatch), kLaterBatch);
        } catch (...) {
            releaseServerCursor();
            throw;
        }
    }
    if (batches_.empty()) {
        return false;
    }
    row_ = 0;
    onRow_ = true;
    return true;
}

Value Cursor::ServerImpl::value(std::size_t column) const {
    CallLock call(*gate_);
    live();
    if (!onRow_) {
        throw ora::error(ora::Code::FetchOutOfSequence);
    }
    if (column >= columns_.size()) {
        throw ora::error(ora::Code::NotInSelectList);
    }
    return pg::columnValue(batches_.front().get(), row_, static_cast<int>(column),
                           columns_[column].type);
}

}  // namespace kavro::engine
