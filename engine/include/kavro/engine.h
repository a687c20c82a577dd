// The database engine's C++ interface: one engine per process, shared by the host and the
// plug-in. A database is a folder (main.db catalogue + one SQLite file per schema, the embedded
// driver) or a PostgreSQL server's database named by a URI (the server driver); statements are
// written in Oracle's dialect and translated before the database sees them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "kavro/export.h"
#include "kavro/sql_text.h"

struct sqlite3;

namespace kavro::engine {

// Raised for every failure the engine reports. The message carries Oracle's code and text, e.g.
// "ORA-00942: table or view does not exist"; code() is the number (942). Messages never hold a
// password or other secret.
class KAVRO_ENGINE_API Error : public std::runtime_error {
  public:
    Error(int code, const std::string& text);
    // Wraps an already formatted "ORA-nnnnn: ..." message (from a routine or a nested call).
    static Error fromMessage(const std::string& message);
    int code() const { return code_; }

  private:
    Error(int code, const std::string& message, bool);
    int code_;
};

enum class FieldType { Float, Integer, DateTime, Text, Blob };

// A date-time as the platform counts it: days since 30 December 1899, time of day as the fraction.
struct DateTime {
    double days = 0;
    bool operator==(const DateTime&) const = default;
};

using Bytes = std::vector<unsigned char>;

// A column value or Null.
class Value {
  public:
    Value() = default;
    Value(double v) : v_(v) {}
    Value(std::int64_t v) : v_(v) {}
    Value(int v) : v_(std::int64_t{v}) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(DateTime v) : v_(v) {}
    Value(Bytes v) : v_(std::move(v)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isFloat() const { return std::holds_alternative<double>(v_); }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(v_); }
    bool isText() const { return std::holds_alternative<std::string>(v_); }
    bool isDateTime() const { return std::holds_alternative<DateTime>(v_); }
    bool isBlob() const { return std::holds_alternative<Bytes>(v_); }

    double asFloat() const { return std::get<double>(v_); }
    std::int64_t asInteger() const { return std::get<std::int64_t>(v_); }
    const std::string& asText() const { return std::get<std::string>(v_); }
    DateTime asDateTime() const { return std::get<DateTime>(v_); }
    const Bytes& asBlob() const { return std::get<Bytes>(v_); }

    bool operator==(const Value&) const = default;

  private:
    std::variant<std::monostate, double, std::int64_t, std::string, DateTime, Bytes> v_;
};

// Date-time <-> "YYYY-MM-DD HH:MM:SS" (the stored form of DATE columns). parse returns false for
// text that is not such a date.
// parse also takes a 'T' between date and time and a fraction of a second (dropped), as SQLite's
// own date functions write them.
KAVRO_ENGINE_API std::string formatDateTime(DateTime dt);
KAVRO_ENGINE_API bool parseDateTime(std::string_view text, DateTime& out);
// The engine's clock, which SYSDATE reads: the server's local date and time, to the second.
KAVRO_ENGINE_API DateTime serverNow();
// Replaces the engine's clock for the whole process (a test freezes or shifts the server's time);
// an empty function puts the system clock back.
KAVRO_ENGINE_API void setServerClock(std::function<DateTime()> clock);
// The system's local date and time to the second, whatever clock is set.
KAVRO_ENGINE_API DateTime systemNow();

class Connection;
class CallGate;

// An engine session. The default session ("Default") always exists; hosts may make others.
class KAVRO_ENGINE_API Session {
  public:
    static Session& defaultSession();
    static std::shared_ptr<Session> create(std::string name);
    const std::string& name() const { return name_; }
    explicit Session(std::string name) : name_(std::move(name)) {}

  private:
    std::string name_;
};

// Opens the database `dir` as `user` (case-insensitive, stored upper-cased) with `password`. `dir`
// is a database folder or a server URI "postgresql://[host[:port]]/[dbname]" ("postgresql://"
// alone: libpq's environment, PGHOST, PGPORT, PGDATABASE ...). The user and password are always
// the arguments: a URI that carries either (or query options that set them) is refused with
// ORA-12154. On a server the user is the role named by Oracle's rule: upper-cased, unless written
// in double quotes ("postgres" stays as written).
// The connection is registered with `session` and stays valid until closeDatabase. Failures: a
// missing folder or one that is not a database ("ORA-12154: ..."), a server that does not answer
// ("ORA-12541: TNS:no listener: host:port"), wrong user or password
// ("ORA-01017: invalid username/password; logon denied"), an account locked after ten failed
// logons in a row ("ORA-28000: the account is locked").
KAVRO_ENGINE_API Connection& openDatabase(const std::string& dir, const std::string& user,
                                          const std::string& password,
                                          Session& session = Session::defaultSession());
KAVRO_ENGINE_API void closeDatabase(Connection& connection);

// A connection opened for a scope and closed at its end.
class ScopedConnection {
  public:
    ScopedConnection(const std::string& dir, const std::string& user, const std::string& password,
                     Session& session = Session::defaultSession())
        : connection_(openDatabase(dir, user, password, session)) {}
    ~ScopedConnection() { closeDatabase(connection_); }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    Connection& get() const { return connection_; }

  private:
    Connection& connection_;
};

// Turns an opaque handle (as handed across the C interface) back into its connection; throws for
// null or for anything that is not a live handle of this engine.
KAVRO_ENGINE_API Connection& connectionFromHandle(const void* handle);

struct DatabaseOptions {
    // PBKDF2 iterations of the database's password hashes: the administrator's, and every user's
    // and role's made later in it (each hash keeps its own count, so verification follows the
    // hash). At least 1000; only throw-away databases (test fixtures) should lower it.
    int passwordHashIterations = 600000;
};

// Creates a new, empty database folder with its catalogue and schema files, and an administrator
// account, which may do everything in it. Fails when `dir` already holds a database.
// On a server URI the database must exist: it gets what the dialect's statements call there, and
// `adminUser` is the server account as the server names it (case kept), one that may create
// roles and schemas; options do not apply.
KAVRO_ENGINE_API void createDatabase(const std::string& dir, const std::string& adminUser,
                                     const std::string& adminPassword,
                                     const DatabaseOptions& options = {});

struct Column {
    std::string name;  // as Oracle reports it: unquoted names upper-cased, quoted ones as written
    FieldType type = FieldType::Text;
};

// One logged-on connection. Besides the database's tables it has session state of its own: the
// temporary table temp.KAVRO_SESSION_STATE(NAME TEXT PRIMARY KEY, VALUE), empty at connect and gone
// at close, where stored routines keep per-session values (the session company among them).
class KAVRO_ENGINE_API Connection {
  public:
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Session& session() const { return *session_; }
    const std::string& user() const { return user_; }
    // The name the connection was opened with: a database folder or a server URI.
    const std::string& folder() const { return folder_; }
    // The opaque handle hosts pass around. Handles are never reused: a closed connection's handle
    // stays dead even when a later connection takes its memory.
    const void* handle() const { return handle_; }

    // Runs one statement that returns no rows, with named parameters (names without the colon,
    // case-insensitive).
    void execute(std::string_view sql,
                 const std::vector<std::pair<std::string, Value>>& params = {});

    // Stops the call in progress on the connection (a statement, a block, a fetch): it fails with
    // "ORA-01013: user requested cancel of current operation" and the connection stays usable.
    // Never waits for that call, so another thread (or a signal handler) may call it while the
    // call runs; with no call in progress it does nothing. Calls also stop, with the same error,
    // past the time limit KAVRO_STATEMENT_TIMEOUT (seconds) set when the connection was opened.
    void cancel();

    // Catalogue maintenance, for the database's own set-up scripts: the administrator's alone
    // (ORA-01031 for anyone else), as the statements CREATE USER, CREATE ROLE and GRANT are.
    // grantRole grants a role to a user or to another role.
    void createUser(const std::string& name, const std::string& password);
    void createRole(const std::string& name, const std::string& password);
    void grantRole(const std::string& role, const std::string& user);
    // kind is "FUNCTION", "FUNCTION RETURN type" or "PROCEDURE" (a function's value is converted
    // to its type, and a call of it has that type); parameters are the names bound inside the
    // body as :name, each optionally followed by its type; the body is Oracle-dialect SQL (a
    // function: one SELECT of one value; a procedure: statements separated by ';'). Only the owner
    // of the routine's schema (or the administrator) makes one; it runs with that owner's rights.
    void createRoutine(const std::string& name, const std::string& kind,
                       const std::vector<std::string>& parameters, const std::string& body);
    bool hasRoutine(std::string_view upperName) const;

    // The embedded driver's side; only on a database folder (isServer() false).
    class Impl;
    Impl& impl() { return *impl_; }
    // The server driver's side; null on a database folder.
    class ServerImpl;
    ServerImpl* server() const { return server_.get(); }
    bool isServer() const { return server_ != nullptr; }

  private:
    friend Connection& openDatabase(const std::string&, const std::string&, const std::string&,
                                    Session&);
    Connection(std::shared_ptr<Session> keep, Session& session, std::string folder,
               std::string user, sqlite3* db);
    Connection(std::shared_ptr<Session> keep, Session& session, std::string uri, std::string user,
               std::unique_ptr<ServerImpl> server);
    CallGate& gate() const;
    friend class HandleIssuer;
    std::shared_ptr<Session> keep_;
    const void* handle_ = nullptr;
    Session* session_;
    std::string folder_;
    std::string user_;
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<ServerImpl> server_;
};

// A transaction on a connection: begun when made, committed by commit(), rolled back when left
// without it (an exception, an early return). One at a time per connection: a second one, or one
// begun inside a block, fails with the engine's error.
class KAVRO_ENGINE_API Transaction {
  public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

  private:
    friend struct TransactionOnHandle;  // the engine's own, before a connection exists
    KAVRO_ENGINE_LOCAL explicit Transaction(sqlite3* db);
    // The connection's call gate (null for the engine's own handles): each step is one call, and
    // a transaction outliving its connection ends with it.
    std::shared_ptr<CallGate> gate_;
    sqlite3* db_;
    // The server driver's connection, followed only under a CallLock on gate_; null when embedded.
    Connection::ServerImpl* server_ = nullptr;
    bool done_ = false;
};

// One statement on a connection. Preparing translates it; execute runs it. A query's rows are
// fetched on demand: execute positions before the first row, fetch reads one more.
class KAVRO_ENGINE_API Cursor {
  public:
    Cursor(Connection& connection, std::string_view sql);
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    // Distinct parameter names in order of first appearance, upper-cased, without the colon.
    const std::vector<std::string>& parameterNames() const;
    // Binds by name (case-insensitive); an empty text binds Null. Unknown names throw.
    void bind(std::string_view name, const Value& value);

    void execute();
    bool isQuery() const;
    const std::vector<Column>& columns() const;  // valid after execute
    bool fetch();                                // false at the end of the rows
    Value value(std::size_t column) const;       // of the current row
    std::int64_t rowsAffected() const;

    class Impl;
    class ServerImpl;

  private:
    // Exactly one of them: the cursor of the connection's driver.
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<ServerImpl> server_;
};

}  // namespace kavro::engine
