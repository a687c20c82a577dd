/*
 * Runs statements through a cursor and collects their rows, and sets up and tears down the
 * fixture. Each case gets a new database logged on as a random administrator. The main connection
 * and each connection made through open() are closed when the case ends.
 */
#include "engine_fixture.h"

namespace kavro::engine_tests {

namespace fs = std::filesystem;

// Binds every named parameter before execute, then copies each fetched row column by column,
// reading the column count from the cursor on every row.
std::vector<Row> rows(Connection& connection, const std::string& sql, const Params& params) {
    engine::Cursor cursor(connection, sql);
    for (const auto& [name, value] : params) {
        cursor.bind(name, value);
    }
    cursor.execute();
    std::vector<Row> out;
    while (cursor.fetch()) {
        Row row;
        for (std::size_t i = 0; i < cursor.columns().size(); ++i) {
            row.push_back(cursor.value(i));
        }
        out.push_back(std::move(row));
    }
    return out;
}

Value scalar(Connection& connection, const std::string& sql, const Params& params) {
    const auto all = rows(connection, sql, params);
    // An empty result gives a Null Value rather than failing; otherwise only the first column of
    // the first row is kept.
    return all.empty() ? Value() : all.front().front();
}

EngineTest::EngineTest() : admin_("admin_" + randomText(6)), password_(randomText(24)) {
    engine::createDatabase(dir(), admin_, password_, kCheapHashes);
    connection_ = &engine::openDatabase(dir(), admin_, password_);
    mainHandle_ = connection_->handle();
}

EngineTest::~EngineTest() {
    // Whatever a case left open on this database goes with it.
    opened_.push_back(mainHandle_);
    // The main handle was pushed last, so it is closed after the extra connections; a handle the
    // case already closed throws engine::Error here, and catching it lets the remaining handles
    // still close.
    for (const void* handle : opened_) {
        try {
            engine::closeDatabase(engine::connectionFromHandle(handle));
        } catch (const engine::Error&) {
            // The case closed it already.
        }
    }
}

Connection& EngineTest::open(const std::string& user, const std::string& password,
                             engine::Session& session) {
    Connection& c = engine::openDatabase(dir(), user, password, session);
    opened_.push_back(c.handle());
    return c;
}

}  // namespace kavro::engine_tests
