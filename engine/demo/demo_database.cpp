#include "demo/demo_database.h"

#include <unistd.h>

#include <random>

#include "demo/invoice_generator.h"
#include "demo/logos.h"
#include "demo/routine_file.h"
#include "demo/script.h"
#include "demo/sql_dir.h"

namespace kavro::demo {
namespace fs = std::filesystem;

namespace {

// The folder a database is built in before it is moved to its place; removed unless kept.
class StagingFolder {
  public:
    explicit StagingFolder(const fs::path& target) {
        std::random_device entropy;
        path_ =
            target.parent_path() / ("." + target.filename().string() + ".building-" +
                                    std::to_string(::getpid()) + "-" + std::to_string(entropy()));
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

fs::path normalised(const fs::path& dir) {
    fs::path path = fs::absolute(dir).lexically_normal();
    if (path.filename().empty()) {
        path = path.parent_path();
    }
    return path;
}

// Loads everything into a freshly created database, on a connection of its administrator `user`.
void loadDemoContent(engine::Connection& connection, const std::string& user,
                     const std::string& rolePassword, const DemoOptions& options) {
    const fs::path sql = sqlDirectory();
    connection.createRole(kRoleName, rolePassword);
    connection.grantRole(kRoleName, user);
    installRoutines(connection, readRoutines(sql / "routines"));

    engine::Transaction transaction(connection);
    runScripts(connection, sql / "schema");
    runScripts(connection, sql / "base");
    if (options.withData) {
        runScripts(connection, sql / "demo");
        loadLogos(connection, sql / "demo" / "logos.txt");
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

void createDemoDatabase(const fs::path& dir, const std::string& user, const std::string& password,
                        const std::string& rolePassword, const DemoOptions& options) {
    if (user.empty() || password.empty() || rolePassword.empty()) {
        throw std::invalid_argument("the user, its password and the role password must be given");
    }
    if (options.scale < 0) {
        throw std::invalid_argument("the scale must be 0 or more invoices");
    }
    if (options.scale > 0 && !options.withData) {
        throw std::invalid_argument("generated invoices need the demo data");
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

    StagingFolder staging(target);
    engine::createDatabase(staging.path().string(), user, password, options.database);
    {
        engine::ScopedConnection connection(staging.path(), user, password);
        loadDemoContent(connection.get(), user, rolePassword, options);
    }
    staging.moveTo(target);
}

}  // namespace kavro::demo
