#include "database_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include "catalogue.h"
#include "catalogue_rights.h"
#include "dialect/functions/registration.h"
#include "dialect/values/ora_codes.h"
#include "kavro/engine.h"
#include "kavro/sql_text.h"
#include "password_hash.h"
#include "sqlite_errors.h"
#include "statement_limits.h"
#include "temporary_tables.h"

namespace kavro::engine::folder {

namespace fs = std::filesystem;

namespace {

// A file URI, so that `mode` can forbid SQLite to create a file that is missing.
std::string fileUri(const fs::path& path, std::string_view mode) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : fs::absolute(path).string()) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '_' || c == '.' ||
                           c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 0xF];
        }
    }
    return uri + "?mode=" + std::string(mode);
}

[[noreturn]] void notADatabase(const std::string& dir, std::string_view why) {
    throw ora::detailed(ora::Code::CannotResolveDatabase, "'" + dir + "' " + std::string(why));
}

[[noreturn]] void createFailed(const std::string& dir, std::string_view why) {
    throw ora::detailed(ora::Code::CreateDatabaseFailed, "'" + dir + "' " + std::string(why));
}

DbHandle openFile(const fs::path& path, std::string_view mode, int flags) {
    sqlite3* raw = nullptr;
    const int rc =
        // Extended result codes: errors are told apart by code, not by SQLite's wording.
        sqlite3_open_v2(fileUri(path, mode).c_str(), &raw,
                        flags | SQLITE_OPEN_URI | SQLITE_OPEN_EXRESCODE, nullptr);
    DbHandle db(raw);
    if (rc != SQLITE_OK) {
        throwSqliteError(db.get(), rc);
    }
    return db;
}

void attach(sqlite3* db, const fs::path& path, std::string_view schema, std::string_view mode) {
    Statement s(db, "ATTACH DATABASE ?1 AS \"" + std::string(schema) + "\"");
    s.bindText(1, fileUri(path, mode));
    s.run();
}

std::vector<fs::path> databaseFiles(const fs::path& dir) {
    std::vector<fs::path> files{dir / kCatalogueFile};
    for (const auto& schema : kSchemas) {
        files.push_back(dir / schema.file);
    }
    return files;
}

// Removes what a failed create made: the files it made (with their journals) and the folder when
// the create made it.
class CreatedFiles {
  public:
    CreatedFiles(fs::path dir, bool madeDir) : dir_(std::move(dir)), madeDir_(madeDir) {}
    ~CreatedFiles() {
        if (kept_) {
            return;
        }
        std::error_code ignored;
        for (const auto& file : files_) {
            fs::remove(file, ignored);
            fs::remove(file.string() + "-journal", ignored);
        }
        if (madeDir_) {
            fs::remove(dir_, ignored);
        }
    }
    CreatedFiles(const CreatedFiles&) = delete;
    CreatedFiles& operator=(const CreatedFiles&) = delete;

    // Makes `file` empty and readable by its owner alone (SQLite gives the journals it writes
    // beside a database the database's mode). A file that appeared since the caller looked is
    // refused and left as it is.
    void makePrivateFile(const std::string& dir, const fs::path& file) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            const int error = errno;
            createFailed(dir, error == EEXIST ? "already holds a database"
                                              : "could not be written: " +
                                                    std::generic_category().message(error));
        }
        ::close(fd);
        files_.push_back(file);
    }
    void keep() { kept_ = true; }

  private:
    fs::path dir_;
    bool madeDir_;
    std::vector<fs::path> files_;
    bool kept_ = false;
};

}  // namespace

void configure(sqlite3* db) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    limitStatements(db);
    // CHAR columns are declared with it: every handle that reads or writes them needs it.
    dialect::registerBlankPaddedCollation(db);
    registerTemporaryTables(db);
}

namespace {

// Refuses a file the engine marked but wrote in another layout, before anything reads or writes
// it as this version's.
void checkFormatVersion(sqlite3* db, const std::string& dir, std::string_view schema) {
    const auto version = catalogue::formatVersion(db, schema);
    if (!version) {
        notADatabase(dir, "is not a database folder");
    }
    if (*version != catalogue::kFormatVersion) {
        throw ora::error(ora::Code::FormatVersion, {dir, std::to_string(*version),
                                                    std::to_string(catalogue::kFormatVersion)});
    }
}

}  // namespace

DbHandle open(const std::string& dir) {
    std::error_code ec;
    if (dir.empty() || !fs::is_directory(dir, ec)) {
        notADatabase(dir, "does not exist");
    }
    for (const auto& file : databaseFiles(dir)) {
        if (!fs::is_regular_file(file, ec)) {
            notADatabase(dir, "is not a database folder");
        }
    }
    try {
        DbHandle db = openFile(fs::path(dir) / kCatalogueFile, "rw", SQLITE_OPEN_READWRITE);
        configure(db.get());
        checkFormatVersion(db.get(), dir, "main");
        if (!catalogue::isCatalogue(db.get())) {
            notADatabase(dir, "is not a database folder");
        }
        for (const auto& schema : kSchemas) {
            attach(db.get(), fs::path(dir) / schema.file, schema.schema, "rw");
            checkFormatVersion(db.get(), dir, schema.schema);
        }
        return db;
    } catch (const Error& e) {
        // A lock another process holds past the wait (ORA-00054), a foreign version (ORA-00201)
        // and a file the system will not let us read (ORA-01115) say what is wrong as they are.
        if (e.code() == 12154 || e.code() == 54 || e.code() == 201 || e.code() == 1115) {
            throw;
        }
        // A file that is not SQLite's: the folder is not a database.
        notADatabase(dir, "is not a database folder");
    }
}

void create(const std::string& dir, std::string_view adminUser, std::string_view adminPassword,
            int hashIterations) {
    if (adminUser.empty()) {
        throw ora::error(ora::Code::MissingUserOrRole);
    }
    if (!isIdentifier(adminUser)) {
        throw ora::detailed(ora::Code::InvalidCharacter, "user name");
    }
    if (adminPassword.empty()) {
        throw ora::error(ora::Code::InvalidPassword);
    }
    if (hashIterations < kMinimumHashIterations) {
        throw ora::detailed(ora::Code::InvalidPassword, "password hashes need at least " +
                                                            std::to_string(kMinimumHashIterations) +
                                                            " iterations");
    }
    std::error_code ec;
    const fs::path path(dir);
    if (dir.empty()) {
        createFailed(dir, "is not a folder name");
    }
    if (fs::exists(path, ec) && !fs::is_directory(path, ec)) {
        createFailed(dir, "is not a folder");
    }
    for (const auto& file : databaseFiles(path)) {
        if (fs::exists(file, ec)) {
            createFailed(dir, "already holds a database");
        }
    }
    const bool madeDir = fs::create_directories(path, ec);
    if (ec) {
        createFailed(dir, "could not be made: " + ec.message());
    }
    CreatedFiles created(path, madeDir);
    if (madeDir) {
        // The files hold password hashes and the data: the owner's alone, as a server keeps its
        // data directory.
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace, ec);
        if (ec) {
            createFailed(dir, "could not be made private: " + ec.message());
        }
    }
    for (const auto& file : databaseFiles(path)) {
        created.makePrivateFile(dir, file);
    }
    {
        DbHandle db =
            openFile(path / kCatalogueFile, "rwc", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        configure(db.get());
        for (const auto& schema : kSchemas) {
            attach(db.get(), path / schema.file, schema.schema, "rwc");
        }
        // One transaction over every file: the database exists whole or not at all.
        Transaction transaction = TransactionOnHandle::begin(db.get());
        catalogue::create(db.get());
        catalogue::addUser(db.get(), upperName(adminUser),
                           hashPassword(adminPassword, hashIterations));
        catalogue::setAdministrator(db.get(), upperName(adminUser));
        for (const auto& schema : kSchemas) {
            catalogue::markSchemaFile(db.get(), schema.schema);
        }
        transaction.commit();
    }
    created.keep();
}

}  // namespace kavro::engine::folder
