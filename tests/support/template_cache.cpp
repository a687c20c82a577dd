#include "template_cache.h"

#include <stdlib.h>

#include <cstdlib>
#include <list>
#include <map>
#include <mutex>
#include <stdexcept>

#include "demo/demo_database.h"
#include "password_hash.h"
#include "pg/pg_handles.h"
#include "pg_server.h"

namespace kavro::test::detail {
namespace fs = std::filesystem;

namespace {

std::string upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

// The fixture's account on the test server: like the embedded template's administrator it may do
// everything (a superuser), and its name is upper-case, as Oracle's rule names users.
void createServerAccount(const std::string& name, const std::string& password) {
    engine::pg::ConnHandle conn(PQconnectdb("dbname=postgres"));
    if (!conn || PQstatus(conn.get()) != CONNECTION_OK) {
        throw std::runtime_error("the PostgreSQL test server does not answer");
    }
    // Both are letters, digits and '_' (made below), so they need no escaping.
    const std::string sql =
        "CREATE ROLE \"" + name + "\" LOGIN SUPERUSER PASSWORD '" + password + "'";
    engine::pg::ResultHandle result(PQexec(conn.get(), sql.c_str()));
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
        throw std::runtime_error("cannot make the test account on the server: " +
                                 std::string(PQerrorMessage(conn.get())));
    }
}

class TemplateStore;
TemplateStore& store();

// Owns the folder holding this process's templates.
class TemplateStore {
  public:
    ~TemplateStore() {
        if (!root_.empty()) {
            std::error_code ignored;
            fs::remove_all(root_, ignored);
        }
    }

    const TemplateDatabase& get(Content content, Driver driver) {
        std::lock_guard lock(mutex_);
        if (driver == Driver::Server) {
            return server(content);
        }
        if (const auto found = templates_.find(content); found != templates_.end()) {
            return found->second;
        }
        if (root_.empty()) {
            root_ = makeTemporaryFolder("kavro-templates-");
            // One set of credentials per process, shared by both templates.
            user_ = "T_" + upper(randomText(10));
            password_ = randomText(24);
            rolePassword_ = upper(randomText(29));
        }
        TemplateDatabase made{root_ / (content == Content::Demo ? "demo" : "empty"),
                              {},
                              user_,
                              password_,
                              rolePassword_};
        demo::DemoOptions options;
        options.withData = content == Content::Demo;
        // Test databases need no slow password hashes: the lowest cost makes the fixture's
        // databases (and users) cheap to open.
        options.database.passwordHashIterations = 1000;
        demo::createDemoDatabase(made.folder, made.user, made.password, made.rolePassword, options);
        return templates_.emplace(content, std::move(made)).first->second;
    }

    void dropServerDatabases() {
        std::lock_guard lock(mutex_);
        serverDatabases_.clear();
    }

  private:
    // A template database on the test server, made by the same scripts; each test's database is a
    // copy the server makes of it.
    const TemplateDatabase& server(Content content) {
        if (const auto found = serverTemplates_.find(content); found != serverTemplates_.end()) {
            return found->second;
        }
        requirePgServer();
        if (serverUser_.empty()) {
            serverUser_ = "T_" + upper(randomText(10));
            serverPassword_ = randomText(24);
            createServerAccount(serverUser_, serverPassword_);
        }
        auto& database = serverDatabases_.emplace_back("kavro_tmpl_");
        if (serverDatabases_.size() == 1) {
            // Dropped by a handler registered after libpq's first connection set up OpenSSL, so
            // that it runs before OpenSSL's own clean-up at exit (a static's destructor would run
            // after it, and connecting then crashes).
            std::atexit([] { store().dropServerDatabases(); });
        }
        // The account owns what the templates hold: it goes with the last of them.
        database.dropRoleAtEnd(serverUser_);
        TemplateDatabase made{
            {}, database.name(), serverUser_, serverPassword_, upper(randomText(29))};
        demo::DemoOptions options;
        options.withData = content == Content::Demo;
        demo::createDemoDatabase(database.uri(), made.user, made.password, made.rolePassword,
                                 options);
        return serverTemplates_.emplace(content, std::move(made)).first->second;
    }

    std::mutex mutex_;
    fs::path root_;
    std::string user_, password_, rolePassword_;
    std::map<Content, TemplateDatabase> templates_;
    std::string serverUser_, serverPassword_;
    std::list<demo::ScratchServerDatabase> serverDatabases_;
    std::map<Content, TemplateDatabase> serverTemplates_;
};

TemplateStore& store() {
    static TemplateStore instance;
    return instance;
}

}  // namespace

const TemplateDatabase& templateDatabase(Content content, Driver driver) {
    return store().get(content, driver);
}

}  // namespace kavro::test::detail
