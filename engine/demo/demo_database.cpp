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

// Loads everything into a freshly created database, on a connection of its administrator.
void loadDemoContent(engine::Connection& connection, const DemoAccounts& accounts,
                     const DemoOptions& options) {
    const fs::path sql = sqlDirectory();
    engine::Transaction transaction(connection);
    connection.createRole(kRoleName, accounts.rolePassword);
    runScripts(connection, sql / "schema");
    runScripts(connection, sql / "base");
    // A routine is kept only when its body can run, so the tables it reads come first.
    installRoutines(connection, readRoutines(sql / "routines"));
    runScripts(connection, sql / "grants");
    if (!sameAccount(accounts.user, accounts.administrator)) {
        connection.createUser(accounts.user, accounts.password);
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
    // The demo's accounts and contract are the embedded catalogue's; a server is not given them
    // yet, and a database URI (postgresql://...) is no folder to make.
    if (dir.string().find("://") != std::string::npos) {
        throw engine::Error(3001,
                            "unimplemented feature: the demo database on a PostgreSQL server");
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
