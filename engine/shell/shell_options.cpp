#include "shell_options.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace kavro::shell {
namespace {

// Splits "--name=value" into its parts; a plain "--name" has no inline value.
std::pair<std::string_view, std::optional<std::string_view>> splitInline(std::string_view arg) {
    if (arg.rfind("--", 0) == 0) {
        if (const auto eq = arg.find('='); eq != std::string_view::npos) {
            return {arg.substr(0, eq), arg.substr(eq + 1)};
        }
    }
    return {arg, std::nullopt};
}

int parseScale(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) {
        throw UsageError("--scale needs a whole number of invoices, 0 or more, not '" +
                         std::string(text) + "'");
    }
    return value;
}

std::pair<std::string, std::string> parseParameter(std::string_view text) {
    const auto eq = text.find('=');
    std::string_view name = eq == std::string_view::npos ? text : text.substr(0, eq);
    if (!name.empty() && name.front() == ':') {
        name.remove_prefix(1);
    }
    if (eq == std::string_view::npos || name.empty()) {
        throw UsageError("--param needs NAME=VALUE, not '" + std::string(text) + "'");
    }
    return {std::string(name), std::string(text.substr(eq + 1))};
}

std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

}  // namespace

ShellOptions parseCommandLine(int argc, const char* const* argv) {
    ShellOptions options;
    bool scaleGiven = false;
    bool onlyStatements = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (onlyStatements || arg.empty() || arg.front() != '-' || arg == "-") {
            options.statements.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyStatements = true;
            continue;
        }
        const auto [name, inlineValue] = splitInline(arg);
        const auto value = [&, name = name, inlineValue = inlineValue]() -> std::string {
            if (inlineValue) {
                return std::string(*inlineValue);
            }
            if (i + 1 >= argc) {
                throw UsageError(std::string(name) + " needs a value");
            }
            return argv[++i];
        };
        const auto flag = [&, name = name, inlineValue = inlineValue]() {
            if (inlineValue) {
                throw UsageError(std::string(name) + " takes no value");
            }
        };
        if (name == "--help" || name == "-h") {
            flag();
            options.help = true;
        } else if (name == "--db") {
            options.database = value();
        } else if (name == "--create-demo") {
            flag();
            options.createDemo = true;
        } else if (name == "--scale") {
            options.scale = parseScale(value());
            scaleGiven = true;
        } else if (name == "--user") {
            options.user = value();
        } else if (name == "--password") {
            options.password = value();
        } else if (name == "--param") {
            options.parameters.push_back(parseParameter(value()));
        } else {
            throw UsageError("unknown option " + std::string(name));
        }
    }
    if (options.help) {
        return options;
    }
    if (options.database.empty()) {
        throw UsageError("--db DIR|URI is required");
    }
    if (options.createDemo) {
        if (!options.statements.empty()) {
            throw UsageError("--create-demo takes no statements; run them in a second call");
        }
        if (!options.parameters.empty()) {
            throw UsageError("--param applies to statements, not to --create-demo");
        }
    } else {
        if (scaleGiven) {
            throw UsageError("--scale applies only to --create-demo");
        }
        if (options.statements.empty()) {
            throw UsageError("no statement to run");
        }
    }
    return options;
}

Credentials resolveCredentials(const ShellOptions& options) {
    Credentials credentials;
    if (auto user = options.user ? options.user : environment("KAVRO_DB_USER")) {
        credentials.user = *user;
    } else {
        throw UsageError("no database user: give --user or set KAVRO_DB_USER");
    }
    if (auto password = options.password ? options.password : environment("KAVRO_DB_PASSWORD")) {
        credentials.password = *password;
    } else {
        throw UsageError("no password: set KAVRO_DB_PASSWORD or give --password");
    }
    return credentials;
}

std::string rolePasswordFromEnvironment() {
    if (auto password = environment("KAVRO_ROLE_PASSWORD")) {
        return *password;
    }
    throw UsageError("no role password: set KAVRO_ROLE_PASSWORD for the role KAVRO_USER");
}

Credentials administratorFromEnvironment() {
    Credentials administrator;
    if (auto user = environment("KAVRO_ADMIN_USER")) {
        administrator.user = *user;
    } else {
        throw UsageError("no administrator: set KAVRO_ADMIN_USER for the database's administrator");
    }
    if (auto password = environment("KAVRO_ADMIN_PASSWORD")) {
        administrator.password = *password;
    } else {
        throw UsageError("no administrator password: set KAVRO_ADMIN_PASSWORD");
    }
    return administrator;
}

const char* usageText() {
    return R"(Usage:
  kavro-sql --db DIR|URI --create-demo [--scale N] [--user U]
  kavro-sql --db DIR|URI [--user U] [--param NAME=VALUE]... STATEMENT...
  kavro-sql --help

Creates the demo host database in DIR, or runs statements written in Oracle's dialect on one
connection to the database in DIR.

  --db DIR|URI        the database folder, or a PostgreSQL server's database by its URI
                      postgresql://[host[:port]]/[dbname] ("postgresql://" alone: libpq's
                      PGHOST, PGPORT, PGDATABASE); the URI never carries the user or the
                      password, which come from --user and the variables below
  --create-demo       create the demo database in DIR (DIR must not hold a database), or
                      in the server's existing database URI (it must not hold the demo)
  --scale N           add N generated invoices to the demo data
  --user U            database user (default: KAVRO_DB_USER)
  --password P        its password (default: KAVRO_DB_PASSWORD; prefer the variable, since
                      other users of the machine can see command lines)
  --param NAME=VALUE  binds :NAME, as text, in the statements that use it (empty text is Null)
  --                  everything after it is a statement
  --help              this text

A query prints a line of field names, then one line per row, values separated by tabs: Null as
nothing, dates as YYYY-MM-DD HH:MM:SS, numbers in plain decimal form. Tabs, line breaks and
backslashes inside texts and names print as \t, \n, \r and \\; other control characters
(U+0000-U+001F, U+007F-U+009F) and bytes that are not UTF-8 print as \xNN, one per byte in
hexadecimal. Other statements print nothing.

--create-demo makes the database's administrator KAVRO_ADMIN_USER (password
KAVRO_ADMIN_PASSWORD), who may do everything, and the user (--user or KAVRO_DB_USER) with the
roles KAVRO_APP (enabled at logon: what the Shipping Details library and its host need) and
KAVRO_USER (password KAVRO_ROLE_PASSWORD, enabled by SET ROLE). Statements run with the rights
of the user they connect as; a statement it may not run fails with ORA-01031 (ORA-00942 for a
table it may not see). Ten failed logons in a row lock an account (ORA-28000) until the
administrator runs ALTER USER name ACCOUNT UNLOCK.

On a server, KAVRO_ADMIN_USER is a server account, written as the server names it, that may
create roles and schemas (the database's owner with CREATEROLE, or a superuser); the demo's
tables, routines and grants are made in its database, and its roles and the user in the server,
whose accounts every database on it shares: where the server already has them (made for another
database), the user's password and the role's become the settings' ones.

Environment: KAVRO_DB_USER, KAVRO_DB_PASSWORD, KAVRO_ADMIN_USER, KAVRO_ADMIN_PASSWORD and
KAVRO_ROLE_PASSWORD (the last three for --create-demo), KAVRO_SQL_DIR (where the database
scripts are). No password has a built-in value.

KAVRO_STATEMENT_TIMEOUT is the time limit of each statement in whole seconds (unset or 0: none;
at most 86400): a statement still running then stops with ORA-01013. Ctrl+C stops the running
statement the same way; a second Ctrl+C ends kavro-sql at once. A text longer than 4000 bytes
made by || or REPLACE fails with ORA-01489, and no single value may pass 32 MB.

Exit status: 0 done, 1 a statement or the database failed, 2 bad command line or settings.
)";
}

}  // namespace kavro::shell
