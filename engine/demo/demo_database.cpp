#include "demo/demo_database.h"

#include "demo/invoice_generator.h"
#include "demo/logos.h"
#include "demo/routine_file.h"
#include "demo/script.h"
#include "demo/sql_dir.h"
#include "kavro/leftovers.h"

namespace kavro::demo {
namespace fs = std::filesystem;

namespace {

// Staging folders are named ".<target>.building-<pid>-<random>" (see kavro/leftovers.h).
std::string stagingPrefix(const fs::path& target) {
    return "." + target.filename().string() + ".building-";
}

// Removes what builds of `target` that were killed left beside it; a build whose process still
// runs keeps its folder.
void removeAbandonedBuilds(const fs::path& target) {
    for (const fs::path& staging :
         leftovers::abandoned(target.parent_path(), stagingPrefix(target))) {
        std::error_code ignored;
        if (fs::is_directory(fs::symlink_status(staging, ignored))) {
            fs::remove_all(staging, ignored);
        }
    }
}

// The folder a database is built in before it is moved to its place; removed unless kept.
class StagingFolder {
  public:
    explicit StagingFolder(const fs::path& target) {
        path_ = target.parent_path() / leftovers::workName(stagingPrefix(target));
    }
    ~StagingFolder() {
        if (!kept_) {
            std::error_code ignored;
            fs::remove_all(path_, ignored);
        }
    }
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    const fs::path& path() const { return path_; }
    void moveTo(const fs::path& target) {
        std::error_code error;
        if (fs::is_directory(target, error)) {
            // rename(2) replaces an empty folder; a non-empty one is refused below.
            if (!fs::is_empty(target, error)) {
                throw TargetFolderError("the folder " + target.string() +
                                        " is not empty; choose a new or empty folder");
            }
        }
        fs::rename(path_, target, error);
        if (error) {
            throw std::runtime_error("cannot move the new database to " + target.string() + ": " +
                                     error.message());
        }
        kept_ = true;
    }

  private:
    fs::path path_;
    bool kept_ = false;
};

bool sameAccount(const std::string& a, const std::string& b) {
    return engine::upperName(a) == engine::upperName(b);
}

fs::path normalised(const fs::path& dir) {
    fs::path path = fs::absolute(dir).lexically_normal();
    if (path.filename().empty()) {
        path = path.parent_path();
    }
    return path;
}

// A name or password as a quoted identifier: kept exactly as written.
std::string quoted(const std::string& name) {
    if (name.find('"') != std::string::npos) {
        throw std::invalid_argument(
            "a name or password holding '\"' cannot be given to the server");
    }
    return '"' + name + '"';
}

bool isServerAddress(const fs::path& dir) {
    return dir.string().find("://") != std::string::npos;
}

// A server's roles and users belong to the whole server, so a second database on it finds the
// demo's roles already made (for another database, or by a build running beside this one).
bool existsOnServer(const engine::Error& error) {
    return error.code() == 1920 || error.code() == 1921;
}

// The role with the role password. On a server that already has it, this database still records
// the password it is enabled with.
void createPasswordRole(engine::Connection& connection, const DemoAccounts& accounts) {
    try {
        connection.createRole(kRoleName, accounts.rolePassword);
    } catch (const engine::Error& e) {
        if (!connection.isServer() || !existsOnServer(e)) {
            throw;
        }
        connection.execute(std::string("ALTER ROLE ") + kRoleName + " IDENTIFIED BY " +
                           quoted(accounts.rolePassword));
    }
}

// The user the library and the host connect as. On a server that already has the account, its
// password becomes the settings' one.
void createDemoUser(engine::Connection& connection, const DemoAccounts& accounts) {
    try {
        connection.createUser(accounts.user, accounts.password);
    } catch (const engine::Error& e) {
        if (!connection.isServer() || !existsOnServer(e)) {
            throw;
        }
        connection.execute("ALTER USER " + quoted(engine::upperName(accounts.user)) +
                           " IDENTIFIED BY " + quoted(accounts.password));
    }
}

// Whether the database's schemas already hold the demo's tables.
bool holdsDemo(engine::Connection& connection) {
    try {
        engine::Cursor probe(connection, "SELECT 1 FROM kavro.permissao_empresa WHERE 1 = 0");
        probe.execute();
        return true;
    } catch (const engine::Error& e) {
        if (e.code() == 942) {
            return false;
        }
        throw;
    }
}

// Loads everything into a freshly created database, on a connection of its administrator.
void loadDemoContent(engine::Connection& connection, const DemoAccounts& accounts,
                     const DemoOptions& options) {
    const fs::path sql = sqlDirectory();
    engine::Transaction transaction(connection);
    createPasswordRole(connection, accounts);
    runScripts(connection, sql / "schema");
    runScripts(connection, sql / "base");
    // A routine is kept only when its body can run, so the tables it reads come first.
    installRoutines(connection, readRoutines(sql / "routines"));
    const PassOver roleOfTheServer = [&connection](std::string_view statement,
                                                   const engine::Error& error) {
        return connection.isServer() && error.code() == 1921 &&
               engine::upperName(statement.substr(0, 11)) == "CREATE ROLE";
    };
    runScripts(connection, sql / "grants", roleOfTheServer);
    if (!sameAccount(accounts.user, accounts.administrator)) {
        createDemoUser(connection, accounts);
    }
    connection.grantRole(kAppRoleName, accounts.user);
    connection.grantRole(kRoleName, accounts.user);
    if (options.withData) {
        runScripts(connection, sql / "demo");
        loadLogos(connection, sql / "demo" / "logos.txt");
        connection.execute(
            "INSERT INTO kavro.permissao_empresa (usuario, codigo_empresa) "
            "SELECT upper(:usuario), codigo_empresa FROM kavro_fis.empresa "
            "WHERE codigo_empresa <= :ultima",
            {{"usuario", accounts.user}, {"ultima", kDemoUserCompanies}});
    }
    if (options.scale > 0) {
        InvoiceGenerator(connection, options.seed).addInvoices(options.scale);
    }
    transaction.commit();
}

// The demo in an existing database of a server. The server's DDL is transactional, so the one
// transaction of loadDemoContent leaves the database as it was when anything fails.
void createServerDemo(const std::string& uri, const DemoAccounts& accounts,
                      const DemoOptions& options) {
    if (options.database.passwordHashIterations !=
        engine::DatabaseOptions{}.passwordHashIterations) {
        throw std::invalid_argument("the password cost of a server's accounts is the server's own");
    }
    engine::createDatabase(uri, accounts.administrator, accounts.administratorPassword);
    // The server names its account as written; the engine reads unquoted names by Oracle's rule.
    engine::ScopedConnection connection(uri, quoted(accounts.administrator),
                                        accounts.administratorPassword);
    if (holdsDemo(connection.get())) {
        throw DatabaseExists("the database " + uri + " already holds the demo");
    }
    loadDemoContent(connection.get(), accounts, options);
}

}  // namespace

bool holdsDatabase(const fs::path& dir) {
    std::error_code error;
    return fs::exists(dir / "main.db", error);
}

void createDemoDatabase(const fs::path& dir, const DemoAccounts& accounts,
                        const DemoOptions& options) {
    if (accounts.administrator.empty() || accounts.administratorPassword.empty() ||
        accounts.user.empty() || accounts.rolePassword.empty() ||
        (accounts.password.empty() && !sameAccount(accounts.user, accounts.administrator))) {
        throw std::invalid_argument(
            "the administrator, the user, their passwords and the role password must be given");
    }
    if (options.scale < 0) {
        throw std::invalid_argument("the scale must be 0 or more invoices");
    }
    if (options.scale > 0 && !options.withData) {
        throw std::invalid_argument("generated invoices need the demo data");
    }
    if (isServerAddress(dir)) {
        createServerDemo(dir.string(), accounts, options);
        return;
    }
    const fs::path target = normalised(dir);
    if (holdsDatabase(target)) {
        throw DatabaseExists("the folder " + target.string() + " already holds a database");
    }
    std::error_code error;
    if (fs::exists(target, error) &&
        (!fs::is_directory(target, error) || !fs::is_empty(target, error))) {
        throw TargetFolderError(target.string() +
                                " is a file or a folder with files in it; choose a new or "
                                "empty folder");
    }
    fs::create_directories(target.parent_path());
    removeAbandonedBuilds(target);

    StagingFolder staging(target);
    engine::createDatabase(staging.path().string(), accounts.administrator,
                           accounts.administratorPassword, options.database);
    {
        engine::ScopedConnection connection(staging.path(), accounts.administrator,
                                            accounts.administratorPassword);
        loadDemoContent(connection.get(), accounts, options);
    }
    staging.moveTo(target);
}

void createDemoDatabase(const fs::path& dir, const std::string& user, const std::string& password,
                        const std::string& rolePassword, const DemoOptions& options) {
    createDemoDatabase(dir, DemoAccounts{user, password, user, password, rolePassword}, options);
}

}  // namespace kavro::demo
