#include "shell_commands.h"

#include <strings.h>

#include "demo/demo_database.h"
#include "interrupt.h"
#include "kavro/engine.h"
#include "value_text.h"

namespace kavro::shell {
namespace {

class OpenConnection {
  public:
    OpenConnection(const std::string& dir, const Credentials& credentials)
        : connection_(engine::openDatabase(dir, credentials.user, credentials.password)) {}
    ~OpenConnection() { engine::closeDatabase(connection_); }
    OpenConnection(const OpenConnection&) = delete;
    OpenConnection& operator=(const OpenConnection&) = delete;
    engine::Connection& get() { return connection_; }

  private:
    engine::Connection& connection_;
};

void bindParameters(engine::Cursor& cursor, const ShellOptions& options) {
    for (const auto& name : cursor.parameterNames()) {
        const std::string* value = nullptr;
        for (const auto& [given, text] : options.parameters) {
            if (strcasecmp(given.c_str(), name.c_str()) == 0) {
                value = &text;  // the last --param of a name wins
            }
        }
        if (value == nullptr) {
            throw UsageError("no value for the parameter :" + name + " (give --param " + name +
                             "=VALUE)");
        }
        cursor.bind(name, engine::Value(*value));
    }
}

void printRows(engine::Cursor& cursor, std::ostream& out) {
    const auto& columns = cursor.columns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        out << (i ? "\t" : "") << escapedText(columns[i].name);
    }
    out << '\n';
    while (cursor.fetch()) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            out << (i ? "\t" : "") << valueText(cursor.value(i));
        }
        out << '\n';
    }
}

}  // namespace

void runStatements(const ShellOptions& options, const Credentials& credentials, std::ostream& out) {
    OpenConnection connection(options.database, credentials);
    const InterruptStopsStatements interrupt(connection.get());
    for (const auto& statement : options.statements) {
        engine::Cursor cursor(connection.get(), statement);
        bindParameters(cursor, options);
        cursor.execute();
        if (cursor.isQuery()) {
            printRows(cursor, out);
        }
    }
    out.flush();
}

void createDemo(const ShellOptions& options, const Credentials& credentials,
                const Credentials& administrator, const std::string& rolePassword,
                std::ostream& out) {
    demo::DemoOptions demoOptions;
    demoOptions.scale = options.scale;
    demo::createDemoDatabase(
        options.database,
        demo::DemoAccounts{administrator.user, administrator.password, credentials.user,
                           credentials.password, rolePassword},
        demoOptions);
    out << "Created the demo database in " << options.database << " for the user "
        << credentials.user << " (administrator " << administrator.user << ").\n";
}

}  // namespace kavro::shell
