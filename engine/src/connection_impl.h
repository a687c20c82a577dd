// The private side of a connection: its SQLite handle, access guard, translations, routines and
// the cursors open on it.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "access_guard.h"
#include "call_gate.h"
#include "dialect/translate/translation_cache.h"
#include "dialect/translate/translator.h"
#include "dialect/values/session_settings.h"
#include "kavro/engine.h"
#include "rights.h"
#include "routines.h"
#include "schema_watch.h"
#include "sequences.h"
#include "sqlite_handles.h"

namespace kavro::engine {

class KAVRO_ENGINE_LOCAL Connection::Impl {
  public:
    Impl(Connection& owner, DbHandle db);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // The set-up every new connection gets once the user is known: Oracle's functions, ORA_CALL,
    // the session state table, the routines, the guard of the catalogue, and the time limit of
    // each call (zero: none).
    void start(std::chrono::milliseconds callTimeLimit);

    // Waits for the call in progress, then tells the cursors and closes the database; every later
    // call on the connection or its cursors fails with ORA-01012.
    void close();
    // Every call on the connection holds a CallLock on this for its whole length.
    CallGate& gate() { return *gate_; }
    const std::shared_ptr<CallGate>& sharedGate() const { return gate_; }

    Connection& owner() { return owner_; }
    sqlite3* db() const { return db_.get(); }
    AccessGuard& access() { return access_; }
    ConnectionRights& rights() { return rights_; }

    // Prepares a user's statement (the caller holds a WithTablesScope for it). A refusal from
    // inside a view the connection did not know of yet is tried once more with the views read
    // again.
    Statement prepare(std::string_view sql);

    // Translates through the connection's cache, routine names and parameters resolved from its
    // routines, tables' columns read from the database; `binds` are the types of the binds known
    // before the statement runs.
    std::shared_ptr<const dialect::Translation> translate(std::string_view sql,
                                                          dialect::BindTypes binds = {});
    dialect::NameLookup nameLookup();
    // After a change of a table's definition: translations made with the old one are dropped.
    void forgetTranslations() { translations_.clear(); }

    const Routine* routine(std::string_view upperName) const { return routines_.find(upperName); }
    bool holdsRoutines(std::string_view upperName) const { return routines_.holds(upperName); }
    SequenceStore& sequences() { return sequences_; }
    // Re-reads the routines when another connection changed the catalogue since the last look,
    // and drops the translations when a table's definition changed.
    void refreshCatalogue();
    // Re-reads the routines after a change on this connection.
    void reloadRoutines();

    // Cursors are told when the connection goes, so that they fail cleanly afterwards. Both only
    // under a CallLock.
    void addCursor(Cursor::Impl* cursor) { cursors_.insert(cursor); }
    void removeCursor(Cursor::Impl* cursor) { cursors_.erase(cursor); }

    // Depth of blocks being run (each holds a savepoint) and of routine calls.
    int blockDepth = 0;
    int callDepth = 0;
    // The savepoint of the outermost block when it began outside any transaction: COMMIT and
    // ROLLBACK inside the block end (and restart) that unit. Empty otherwise.
    std::string outerUnit;
    // Rows handed out by the cursors of this connection since it opened; tests and benchmarks
    // read it to see how much of a result a client really read.
    std::uint64_t rowsFetched = 0;

  private:
    Connection& owner_;
    DbHandle db_;
    std::shared_ptr<CallGate> gate_ = std::make_shared<CallGate>();
    ConnectionRights rights_;
    AccessGuard access_{*gate_, rights_};
    dialect::TranslationCache translations_;
    RoutineStore routines_;
    SequenceStore sequences_{owner_.folder()};
    Statement catalogueVersionQuery_;
    sqlite3_int64 catalogueVersion_ = 0;
    SchemaWatch schemas_;
    std::set<Cursor::Impl*> cursors_;
};

// The name of the per-connection session state table; routines keep NAME -> VALUE pairs in it
// (the session company among them). It lives in temporary storage and goes with the connection.
using dialect::kSessionStateTable;

}  // namespace kavro::engine
