// The private side of a cursor: the translated statement, its prepared SQLite statement, the bound
// values and the position in the rows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "connection_impl.h"
#include "dialect/translate/translation.h"
#include "sqlite_handles.h"

namespace kavro::engine {

class KAVRO_ENGINE_LOCAL Cursor::Impl {
  public:
    Impl(Connection::Impl& connection, std::string_view sql);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    const std::vector<std::string>& parameterNames() const { return translation_->parameters; }
    void bind(std::string_view name, const Value& value);
    void execute();
    bool isQuery() const { return translation_->kind == dialect::StatementKind::Query; }
    const std::vector<Column>& columns() const { return columns_; }
    bool fetch();
    Value value(std::size_t column) const;
    std::int64_t rowsAffected() const { return rowsAffected_; }

    // The connection is closing (under its call lock): the statement goes now, and every later
    // use is an error.
    void connectionClosed();

  private:
    // Prepares the statement under the connection's rights of now.
    void prepare(Connection::Impl& connection);
    // Where the binds' types decide the statement's types: its translation for the values bound
    // now, prepared when it is not the one prepared already.
    void typeByBinds(Connection::Impl& connection);
    Connection::Impl& live() const;
    void describeColumns(bool haveRow);
    Value parameter(const std::string& upperName) const;

    // The connection's gate outlives it; connection_ is only followed under a CallLock on it.
    std::shared_ptr<CallGate> gate_;
    Connection::Impl* connection_;
    std::string sql_;
    // The statement's translation from its text alone, and the one run: the same unless the
    // values bound decide its types.
    std::shared_ptr<const dialect::Translation> untyped_;
    std::shared_ptr<const dialect::Translation> translation_;
    Statement statement_;
    std::uint64_t rightsEpoch_ = 0;  // of the rights statement_ was prepared under
    std::vector<Value> values_;      // one per parameter name; unbound ones are Null
    std::vector<Column> columns_;
    bool executed_ = false;
    bool rowAhead_ = false;  // execute read the first row to learn the types; fetch hands it out
    bool onRow_ = false;
    bool finished_ = false;
    std::int64_t rowsAffected_ = 0;
};

}  // namespace kavro::engine
