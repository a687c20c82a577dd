// Keeps statements that users run away from the catalogue's private tables and from SQLite's own
// tables and functions (which show definitions, storage and addresses), while the engine's own
// statements (logon, roles, routines, savepoints) go through. Installed as the connection's
// SQLite authorizer.
#pragma once

#include <sqlite3.h>

#include "call_gate.h"
#include "rights.h"

namespace kavro::engine {

class AccessGuard {
  public:
    // Whether a statement is the engine's own is a property of the call in progress on `gate`,
    // never of the connection: another thread's call can never lend its mark to a user's statement.
    // Users' statements are also held to `rights` (or to the rights of the routine running).
    AccessGuard(const CallGate& gate, const ConnectionRights& rights)
        : gate_(gate), rights_(rights) {}
    void install(sqlite3* db);

    // While one lives, statements prepared (and re-prepared) in the current call are the
    // engine's own.
    class Internal {
      public:
        explicit Internal(AccessGuard& guard) : guard_(guard), saved_(guard.internal()) {
            guard_.setInternal(true);
        }
        ~Internal() { guard_.setInternal(saved_); }
        Internal(const Internal&) = delete;
        Internal& operator=(const Internal&) = delete;

      private:
        AccessGuard& guard_;
        bool saved_;
    };

    // The opposite, for users' SQL run from inside an internal step (routine bodies).
    class AsUser {
      public:
        explicit AsUser(AccessGuard& guard) : guard_(guard), saved_(guard.internal()) {
            guard_.setInternal(false);
        }
        ~AsUser() { guard_.setInternal(saved_); }
        AsUser(const AsUser&) = delete;
        AsUser& operator=(const AsUser&) = delete;

      private:
        AccessGuard& guard_;
        bool saved_;
    };

  private:
    static int authorize(void* self, int action, const char* a, const char* b, const char* db,
                         const char* trigger);
    int decide(int action, const char* a, const char* b) const;
    // `inner` when it names a view of the catalogue that no WITH table of the statement shadows,
    // else null.
    const char* viewOf(const char* inner) const;
    bool isWithTable(const char* name) const;
    const Rights& currentRights() const {
        const CallState* call = gate_.current();
        return call && call->rights ? *call->rights : rights_.session();
    }
    // Outside a call nothing is the engine's own.
    bool internal() const { return gate_.current() && gate_.current()->internal; }
    void setInternal(bool internal) {
        if (CallState* call = gate_.current()) {
            call->internal = internal;
        }
    }
    const CallGate& gate_;
    const ConnectionRights& rights_;
};

// While one lives, the reads of the current call that come through a WITH table named in
// `withTables` are no view's, whatever view of the catalogue shares the name.
class WithTablesScope {
  public:
    WithTablesScope(CallGate& gate, const std::vector<std::string>& withTables);
    ~WithTablesScope();
    WithTablesScope(const WithTablesScope&) = delete;
    WithTablesScope& operator=(const WithTablesScope&) = delete;

  private:
    CallState* call_;
    const std::vector<std::string>* saved_;
};

// While one lives, users' statements of the current call are checked with `rights` (a stored
// routine's owner's).
class RightsScope {
  public:
    RightsScope(CallGate& gate, const Rights& rights);
    ~RightsScope();
    RightsScope(const RightsScope&) = delete;
    RightsScope& operator=(const RightsScope&) = delete;

  private:
    CallState* call_;
    const Rights* saved_;
};

}  // namespace kavro::engine
