#include "statement_limits.h"

#include <sqlite3.h>

#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dialect/values/ora_codes.h"
#include "kavro/engine.h"

namespace kavro::engine {

namespace {

// The longest time limit the setting takes: a day.
constexpr long kMaxTimeoutSeconds = 86400;

struct Limit {
    int id;
    int value;
};

// Bounds on what one statement may hold or make. The column, expression depth and compound
// SELECT values are SQLite's usual ones, set here so that another build cannot widen them;
// the program size stays well above what a million-item IN list compiles to.
constexpr Limit kLimits[] = {
    {SQLITE_LIMIT_LENGTH, kMaxValueBytes}, {SQLITE_LIMIT_SQL_LENGTH, kMaxValueBytes},
    {SQLITE_LIMIT_COLUMN, 2000},           {SQLITE_LIMIT_EXPR_DEPTH, 1000},
    {SQLITE_LIMIT_COMPOUND_SELECT, 500},   {SQLITE_LIMIT_VDBE_OP, 25'000'000},
};

}  // namespace

void limitStatements(sqlite3* db) {
    for (const Limit& limit : kLimits) {
        sqlite3_limit(db, limit.id, limit.value);
    }
}

std::chrono::milliseconds statementTimeLimit() {
    const char* setting = std::getenv("KAVRO_STATEMENT_TIMEOUT");
    const std::string_view text = setting ? setting : "";
    if (text.empty()) {
        return std::chrono::milliseconds(0);
    }
    long seconds = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc() || end != text.data() + text.size() || seconds < 0 ||
        seconds > kMaxTimeoutSeconds) {
        // The value is shown cut short: it is a number, or a mistake worth seeing, never a secret.
        throw ora::detailed(ora::Code::InvalidParameterValue,
                            "KAVRO_STATEMENT_TIMEOUT must be a whole number of seconds from 0 to " +
                                std::to_string(kMaxTimeoutSeconds) + ", not '" +
                                std::string(text.substr(0, 20)) + "'");
    }
    return std::chrono::seconds(seconds);
}

}  // namespace kavro::engine
