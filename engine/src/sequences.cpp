#include "sequences.h"

#include <filesystem>

#include "connection_impl.h"
#include "dialect/values/ora_codes.h"
#include "sqlite_errors.h"

namespace kavro::engine {

namespace {

constexpr int kBusyMilliseconds = 10000;

std::string schemaPart(const std::string& name) {
    return name.substr(0, name.find('.'));
}

std::string objectPart(const std::string& name) {
    const auto dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

// The rights users' statements run with now: a routine's owner's inside one.
const Rights& currentRights(Connection::Impl& connection) {
    const CallState* call = connection.gate().current();
    return call && call->rights ? *call->rights : connection.rights().session();
}

// A function body may not throw through SQLite: the failure becomes the statement's error.
template <typename Body>
void guarded(sqlite3_context* context, Body&& body) {
    try {
        sqlite3_result_int64(context, body());
    } catch (const std::exception& e) {
        sqlite3_result_error(context, e.what(), -1);
    }
}

// The sequence ORA_NEXTVAL / ORA_CURRVAL name, resolved and checked against the caller's rights.
std::string usableSequence(Connection::Impl& connection, sqlite3_value* argument) {
    const unsigned char* text = sqlite3_value_text(argument);
    if (!text) {
        throw ora::error(ora::Code::SequenceDoesNotExist);
    }
    const std::string name = connection.sequences().resolve(reinterpret_cast<const char*>(text),
                                                            connection.owner().user());
    if (!currentRights(connection).may("SELECT", schemaPart(name), objectPart(name))) {
        throw ora::error(ora::Code::SequenceDoesNotExist);  // Oracle's word for one not granted
    }
    return name;
}

}  // namespace

sqlite3* SequenceStore::db() {
    if (!db_) {
        const std::string path = (std::filesystem::path(folder_) / "sequences.db").string();
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(path.c_str(), &raw,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        DbHandle handle(raw);
        if (rc != SQLITE_OK) {
            throwSqliteError(raw, rc);
        }
        sqlite3_busy_timeout(raw, kBusyMilliseconds);
        Statement(raw,
                  "CREATE TABLE IF NOT EXISTS SEQUENCES (NAME TEXT PRIMARY KEY, NEXT INTEGER NOT "
                  "NULL, INCREMENT INTEGER NOT NULL)")
            .run();
        db_ = std::move(handle);
    }
    return db_.get();
}

void SequenceStore::create(const std::string& name, std::int64_t start, std::int64_t increment) {
    Statement insert(db(),
                     "INSERT OR IGNORE INTO SEQUENCES (NAME, NEXT, INCREMENT) VALUES (?1, ?2, ?3)");
    insert.bindText(1, name);
    insert.bindInt(2, start);
    insert.bindInt(3, increment);
    insert.run();
    if (sqlite3_changes(db()) == 0) {
        throw ora::error(ora::Code::NameInUse);
    }
}

void SequenceStore::drop(const std::string& name) {
    Statement remove(db(), "DELETE FROM SEQUENCES WHERE NAME = ?1");
    remove.bindText(1, name);
    remove.run();
    if (sqlite3_changes(db()) == 0) {
        throw ora::error(ora::Code::SequenceDoesNotExist);
    }
    current_.erase(name);
}

bool SequenceStore::exists(const std::string& name) {
    Statement find(db(), "SELECT 1 FROM SEQUENCES WHERE NAME = ?1");
    find.bindText(1, name);
    return find.step();
}

std::string SequenceStore::resolve(const std::string& written, const std::string& user) {
    if (written.find('.') != std::string::npos) {
        if (!exists(written)) {
            throw ora::error(ora::Code::SequenceDoesNotExist);
        }
        return written;
    }
    if (exists(user + "." + written)) {
        return user + "." + written;
    }
    Statement find(db(),
                   "SELECT NAME FROM SEQUENCES WHERE substr(NAME, instr(NAME, '.') + 1) = ?1");
    find.bindText(1, written);
    if (!find.step()) {
        throw ora::error(ora::Code::SequenceDoesNotExist);
    }
    std::string name(find.columnText(0));
    if (find.step()) {  // in several schemas: the name alone says none of them
        throw ora::error(ora::Code::SequenceDoesNotExist);
    }
    return name;
}

std::int64_t SequenceStore::next(const std::string& name) {
    // One statement, its own transaction: SQLite's write lock on the file makes it the only
    // writer, so two connections never read the same NEXT.
    Statement take(db(),
                   "UPDATE SEQUENCES SET NEXT = NEXT + INCREMENT WHERE NAME = ?1 "
                   "RETURNING NEXT - INCREMENT");
    take.bindText(1, name);
    if (!take.step()) {
        throw ora::error(ora::Code::SequenceDoesNotExist);
    }
    const std::int64_t value = take.columnInt(0);
    take.run();
    current_[name] = value;
    return value;
}

std::int64_t SequenceStore::current(const std::string& name) const {
    const auto it = current_.find(name);
    if (it == current_.end()) {
        throw ora::error(ora::Code::SequenceNotYetDefined, {name});
    }
    return it->second;
}

void registerSequenceFunctions(Connection::Impl& connection) {
    const auto nextval = [](sqlite3_context* context, int, sqlite3_value** argv) {
        auto& c = *static_cast<Connection::Impl*>(sqlite3_user_data(context));
        guarded(context, [&] { return c.sequences().next(usableSequence(c, argv[0])); });
    };
    const auto currval = [](sqlite3_context* context, int, sqlite3_value** argv) {
        auto& c = *static_cast<Connection::Impl*>(sqlite3_user_data(context));
        guarded(context, [&] { return c.sequences().current(usableSequence(c, argv[0])); });
    };
    // Not deterministic: every row takes its own number.
    sqlite3_create_function_v2(connection.db(), "ORA_NEXTVAL", 1, SQLITE_UTF8, &connection, nextval,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(connection.db(), "ORA_CURRVAL", 1, SQLITE_UTF8, &connection, currval,
                               nullptr, nullptr, nullptr);
}

void runSequenceCommand(Connection::Impl& connection, const dialect::SequenceCommand& command) {
    SequenceStore& store = connection.sequences();
    const std::string name = command.name.find('.') != std::string::npos
                                 ? command.name
                                 : connection.owner().user() + "." + command.name;
    if (!connection.rights().session().owns(schemaPart(name))) {
        throw ora::error(ora::Code::InsufficientPrivileges);
    }
    if (command.drop) {
        store.drop(name);
    } else {
        store.create(name, command.start, command.increment);
    }
}

}  // namespace kavro::engine
