// Keeps statements that users run away from the catalogue's private tables and from SQLite's own
// tables and functions (which show definitions, storage and addresses), while the engine's own
// statements (logon, roles, routines, savepoints) go through. Installed as the connection's
// SQLite authorizer.
#pragma once

#include <sqlite3.h>

namespace kavro::engine {

class AccessGuard {
  public:
    void install(sqlite3* db);

    // While one lives, statements prepared (and re-prepared) on the connection are the engine's
    // own.
    class Internal {
      public:
        explicit Internal(AccessGuard& guard) : guard_(guard), saved_(guard.internal_) {
            guard_.internal_ = true;
        }
        ~Internal() { guard_.internal_ = saved_; }
        Internal(const Internal&) = delete;
        Internal& operator=(const Internal&) = delete;

      private:
        AccessGuard& guard_;
        bool saved_;
    };

    // The opposite, for users' SQL run from inside an internal step (routine bodies).
    class AsUser {
      public:
        explicit AsUser(AccessGuard& guard) : guard_(guard), saved_(guard.internal_) {
            guard_.internal_ = false;
        }
        ~AsUser() { guard_.internal_ = saved_; }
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
    bool internal_ = false;
};

}  // namespace kavro::engine
