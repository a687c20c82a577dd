// Sequences: numbers shared by every connection of a database, none handed out twice. They live
// in a file of their own in the database folder (sequences.db), written by each connection through
// a handle of its own, one short transaction per number: users' statements never lock that file,
// so a number is taken at once even inside a user's transaction, and a rollback never gives it
// back.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "dialect/translate/sequence_sql.h"
#include "sqlite_handles.h"

namespace kavro::engine {

class SequenceStore {
  public:
    explicit SequenceStore(std::string folder) : folder_(std::move(folder)) {}

    // `name` is SCHEMA.NAME; ORA-00955 when it exists, ORA-02289 for DROP of none.
    void create(const std::string& name, std::int64_t start, std::int64_t increment);
    void drop(const std::string& name);
    bool exists(const std::string& name);
    // The qualified name of `written` (SCHEMA.NAME as it is; NAME alone: the user's own schema's,
    // else the one sequence of that name); ORA-02289 when there is none.
    std::string resolve(const std::string& written, const std::string& user);
    // The sequence's next number, taken for good; it becomes the connection's CURRVAL.
    std::int64_t next(const std::string& name);
    // The number NEXTVAL last gave on this connection; ORA-08002 before any.
    std::int64_t current(const std::string& name) const;

  private:
    sqlite3* db();

    std::string folder_;
    DbHandle db_;
    std::map<std::string, std::int64_t> current_;
};

// Registers ORA_NEXTVAL('NAME') and ORA_CURRVAL('NAME') on the connection, and runs CREATE and DROP
// SEQUENCE.
void registerSequenceFunctions(Connection::Impl& connection);
void runSequenceCommand(Connection::Impl& connection, const dialect::SequenceCommand& command);

}  // namespace kavro::engine
