// The server driver's side of a connection: one libpq connection, its transaction state, the
// server cursors of the engine's cursors, cancel and the statement time limit.
//
// Oracle's rules are kept over PostgreSQL's: a failed statement undoes itself alone and leaves the
// transaction going (each statement inside a transaction is a savepoint of its own), and a query
// opened before a COMMIT or a ROLLBACK reads on after it. Queries are read in batches through
// server cursors declared WITH HOLD, so a first screen costs the same whatever the result's size;
// outside a transaction of the user's they live in a transaction of their own, which the next
// change (or the last cursor closing) commits, and a commit keeps them open. Before a rollback,
// the cursors it would close read their remaining rows.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "call_gate.h"
#include "dialect/translate/translation.h"
#include "dialect/translate/translation_cache.h"
#include "dialect/translate/translator.h"
#include "kavro/engine.h"
#include "pg_handles.h"
#include "server_accounts.h"
#include "server_routines.h"

namespace kavro::engine {

namespace catalogue {
struct RoutineRow;
}

class KAVRO_ENGINE_LOCAL Connection::ServerImpl {
  public:
    explicit ServerImpl(pg::ConnHandle conn);
    ~ServerImpl();
    ServerImpl(const ServerImpl&) = delete;
    ServerImpl& operator=(const ServerImpl&) = delete;

    // The session's set-up once logged on: the session formats' defaults, the time limit of
    // each statement (zero: none), and the removal of the session rows of sessions that ended.
    void start(std::chrono::milliseconds callTimeLimit);
    // Waits for the call in progress, tells the cursors and ends the server session; every later
    // call fails with ORA-01012.
    void close();

    CallGate& gate() { return *gate_; }
    const std::shared_ptr<CallGate>& sharedGate() const { return gate_; }
    // Asks the server to stop the command in progress (ORA-01013); nothing between commands.
    void cancel();

    // Translates for the server, the database's tables' columns read from its catalogue. A text
    // translates once: the translations are kept until the database announces a change of its
    // tables, views or routines (any session's), or this connection changes them.
    std::shared_ptr<const dialect::Translation> translate(std::string_view sql,
                                                          dialect::BindTypes binds = {});
    // Translates from the catalogue as it is now, past what was kept.
    std::shared_ptr<const dialect::Translation> translateAfresh(std::string_view sql,
                                                                dialect::BindTypes binds = {});
    // Forgets the translations kept, and the routines read: one of them no longer fits the
    // database (an announcement may come after a statement that needed it).
    void forgetTranslations();

    // Runs a translated statement that returns no rows; its rows affected.
    std::int64_t run(const dialect::Translation& translation, const std::vector<Value>& values);

    // Stored routines (server_routine_create.cpp): the database's, read once and again after this
    // connection makes one; making one from its checked definition, in one unit.
    const pg::RoutineCatalogue& routines();
    // A routine by its upper-case name; the catalogue is read again when it has none of that name.
    const pg::ServerRoutine* findRoutine(std::string_view upperName);
    void createRoutine(const catalogue::RoutineRow& row);
    // A PL/SQL block (server_block.cpp), as one unit: a failure undoes what it did.
    void runBlock(const dialect::Translation& block, const std::vector<Value>& values);
    // Runs `work` as one unit: inside a transaction a savepoint, outside one a transaction that
    // commits when it succeeds. A failure undoes all of it and is thrown on.
    void atomically(const std::function<void()>& work);
    // One command of a unit's work (a block's statement, a routine's call): its failure undoes it
    // alone, so that the unit may go on.
    pg::ResultHandle command(const std::string& sql, const std::vector<Value>& values = {}) {
        return unit(sql, values);
    }

    // Transactions of the user's: a Transaction, or a SAVEPOINT outside one. One at a time.
    void begin();
    void commit();
    void rollback();

    // Server cursors. declare opens one for `sql` and returns its name; fetch reads up to `rows`
    // (0: all the rest); release closes it.
    std::string declare(const std::string& sql, const std::vector<Value>& values);
    pg::ResultHandle fetch(const std::string& name, int rows);
    void release(const std::string& name);

    // Under a CallLock only.
    void addCursor(Cursor::ServerImpl* cursor) { cursors_.insert(cursor); }
    void removeCursor(Cursor::ServerImpl* cursor) { cursors_.erase(cursor); }

    // For the account commands (server_accounts.*): one command as it is, with the mapped error;
    // `steps` as one unit of work, all of them or none; libpq's connection for its password
    // hashing; what SET ROLE left on the session.
    pg::ResultHandle commandAsIs(const std::string& sql, const std::vector<Value>& values = {}) {
        return exec(sql, values);
    }
    void asOneUnit(const std::function<void()>& steps);
    PGconn* libpq() const { return conn(); }
    pg::SessionRole sessionRole;

    // Rows the server has sent to this connection's cursors since it opened: what a client's
    // reading really cost, whatever it looked at.
    std::uint64_t rowsReceived = 0;

  private:
    static constexpr std::size_t kKeptTranslations = 256;

    PGconn* conn() const { return conn_.get(); }
    // Takes the announcements that reached the connection; forgets the translations when one did.
    void takeAnnouncements();
    bool inTransaction() const { return userTransaction_ || cursorTransaction_; }
    // One command as it is; throws the mapped error.
    pg::ResultHandle exec(const std::string& sql, const std::vector<Value>& values = {});
    // A failure for want of a privilege on a table the session holds no privilege on at all is
    // ORA-00942, as Oracle hides such a table; any other error is returned as it is.
    Error asOracleHidesIt(const Error& error);
    // One command as a unit: inside a transaction its failure undoes it alone.
    pg::ResultHandle unit(const std::string& sql, const std::vector<Value>& values);
    // Inside a transaction: `steps` under a savepoint, undone together when one fails.
    void underSavepoint(const std::function<void()>& steps);
    // A change outside the user's transaction: commits the cursors' transaction it ran in.
    void settleAutocommit();
    // Commits the cursors' transaction once no cursor reads in it.
    void endIdleCursorTransaction();
    // COMMIT, ROLLBACK, SAVEPOINT or ROLLBACK TO; `savepoint` is the name as the user wrote it.
    void transactionStatement(const std::string& sql, const std::string& savepoint);
    // Before a rollback: the cursors it would close read the rest of their rows.
    void keepCursorsThroughRollback();
    void afterCommit();
    std::optional<std::vector<dialect::TableColumn>> tableColumns(std::string_view schema,
                                                                  std::string_view table);
    // What the translator asks of this database: its tables' columns and its stored routines.
    dialect::NameLookup nameLookup();
    // The result column's server type of a query (described, not run), for a routine's value.
    Oid describeResult(const std::string& sql, const std::vector<Oid>& parameterTypes);

    pg::ConnHandle conn_;
    std::unique_ptr<PGcancel, decltype(&PQfreeCancel)> canceller_;
    std::atomic<bool> busy_ = false;  // a command is on its way to the server
    std::shared_ptr<CallGate> gate_ = std::make_shared<CallGate>();
    std::set<Cursor::ServerImpl*> cursors_;
    std::uint64_t cursorCount_ = 0;
    bool userTransaction_ = false;
    bool cursorTransaction_ = false;
    std::optional<std::string> deniedRelation_;  // the relation the last failure was denied on
    std::optional<pg::RoutineCatalogue> routines_;
    // Whether the database announces its changes (made by this engine's script); a database that
    // does not is read afresh for every statement.
    bool schemaAnnounced_ = false;
    dialect::TranslationCache translations_{kKeptTranslations, dialect::Target::Postgres};
    bool routinesReread_ = false;  // for the statement being translated
};

}  // namespace kavro::engine
