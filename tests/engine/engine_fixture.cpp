#include "engine_fixture.h"

#include <random>

#include "handle_registry.h"
#include "password_hash.h"

namespace kavro::engine_tests {

namespace fs = std::filesystem;

std::string randomText(std::size_t length) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 2);
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        text += alphabet[pick(device)];
    }
    return text;
}

TempFolder::TempFolder()
    : path_(fs::temp_directory_path() / ("kavro-engine-test-" + randomText(12))) {}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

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
    return all.empty() ? Value() : all.front().front();
}

EngineTest::EngineTest() : admin_("admin_" + randomText(6)), password_(randomText(24)) {
    // Hashing at the production cost would make every case spend most of its time there; the
    // cost of stored hashes is checked on its own.
    engine::setHashIterationsForNewPasswords(1000);
    engine::createDatabase(dir(), admin_, password_);
    connection_ = &engine::openDatabase(dir(), admin_, password_);
}

EngineTest::~EngineTest() {
    // Whatever a case left open on this database goes with it.
    for (Connection* c : opened_) {
        if (engine::handles::find(c)) {
            engine::closeDatabase(*c);
        }
    }
    if (engine::handles::find(connection_)) {
        engine::closeDatabase(*connection_);
    }
}

Connection& EngineTest::open(const std::string& user, const std::string& password,
                             engine::Session& session) {
    Connection& c = engine::openDatabase(dir(), user, password, session);
    opened_.push_back(&c);
    return c;
}

}  // namespace kavro::engine_tests
