// A database of its own on the PostgreSQL server that libpq's environment names (PGHOST, PGPORT,
// PGUSER, PGPASSWORD: an account that may create databases and roles), made empty for one
// throw-away use (a test, a benchmark run) and dropped, with the sessions still on it, when it
// goes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kavro::demo {

// Whether the environment names a server (PGHOST and PGPORT set).
bool serverEnvironmentSet();

class ScratchServerDatabase {
  public:
    // The database is named `prefix` followed by random letters and digits, so uses may run side
    // by side; it starts as a copy of the database `copyOf` (template0: empty). Throws
    // std::runtime_error when the server cannot be reached or refuses.
    explicit ScratchServerDatabase(std::string_view prefix, std::string_view copyOf = "template0");
    ~ScratchServerDatabase();
    ScratchServerDatabase(const ScratchServerDatabase&) = delete;
    ScratchServerDatabase& operator=(const ScratchServerDatabase&) = delete;

    const std::string& name() const { return name_; }
    // "postgresql://host:port/name": the server's address, never a user or a password.
    std::string uri() const;
    // The server account the environment names, as the server names it.
    static std::string adminUser();
    static std::string adminPassword();

    // A server role (as the server names it) made for this use alone: dropped after the database.
    // Roles belong to the whole server, so they outlive the database unless dropped.
    void dropRoleAtEnd(std::string serverName) { roles_.push_back(std::move(serverName)); }

  private:
    std::string name_;
    std::vector<std::string> roles_;
};

}  // namespace kavro::demo
