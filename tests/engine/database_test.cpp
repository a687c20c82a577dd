// Creating and opening database folders: the files, the logon, and refusals that write nothing.
#include <sqlite3.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>

#include "catalogue.h"
#include "engine_fixture.h"

namespace kavro::engine_tests {
namespace {

namespace fs = std::filesystem;

// Every file below `dir` with its size and time of last change, to show nothing was written.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> snapshot(const fs::path& dir) {
    // Entries that are not regular files, such as folders, are recorded with size 0 and only their
    // change time, because file_size applies to regular files.
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        files[entry.path().string()] = {entry.is_regular_file() ? entry.file_size() : 0,
                                        entry.last_write_time()};
    }
    return files;
}

void writeFile(const fs::path& path, const std::string& content) {
    // Binary mode writes the bytes exactly as given; the temporary stream is flushed and closed at
    // the end of the statement.
    std::ofstream(path, std::ios::binary) << content;
}

using DatabaseFolder = EngineTest;

TEST_F(DatabaseFolder, HoldsTheCatalogueAndOneFilePerSchema) {
    // A database folder holds main.db for the catalogue plus one file for each of the four
    // schemas.
    for (const char* file :
         {"main.db", "kavro.db", "kavro_fis.db", "kavro_ven.db", "kavro_fin.db"}) {
        EXPECT_TRUE(fs::is_regular_file(folder_.path() / file)) << file;
    }
    EXPECT_EQ(db().folder(), dir());
    // DUAL exists from the start with one row whose DUMMY column is 'X'.
    EXPECT_EQ(value("SELECT DUMMY FROM DUAL"), Value("X"));
    EXPECT_EQ(query("SELECT * FROM dual").size(), 1u);
}

TEST_F(DatabaseFolder, SchemaQualifiedTablesLiveInTheSchemasFile) {
    exec(
        "CREATE TABLE kavro_ven.invoice (id_invoice NUMBER PRIMARY KEY, numero_invoice "
        "VARCHAR2(20))");
    exec("INSERT INTO kavro_ven.invoice (id_invoice, numero_invoice) VALUES (1, '12/2024')");
    EXPECT_EQ(value("SELECT numero_invoice FROM KAVRO_VEN.INVOICE WHERE id_invoice = 1"),
              Value("12/2024"));

    // Reads the schema file directly with plain SQLite, read-only so the check changes nothing:
    // the table sits there under its bare name INVOICE without the schema prefix, and the column
    // name is upper-cased.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2((folder_.path() / "kavro_ven.db").c_str(), &raw, SQLITE_OPEN_READONLY,
                              nullptr),
              SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT NUMERO_INVOICE FROM INVOICE", -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "12/2024");
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
}

TEST_F(DatabaseFolder, UserNamesIgnoreCaseAndComeBackUpperCased) {
    // Logs on with the admin name lower-cased; the connection must report it upper-cased, both
    // from user() and from SELECT USER.
    std::string lower = admin_;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    Connection& c = open(lower, password_);
    std::string upper = admin_;
    for (char& ch : upper) {
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    }
    EXPECT_EQ(c.user(), upper);
    EXPECT_EQ(scalar(c, "SELECT USER FROM dual"), Value(upper));
}

TEST_F(DatabaseFolder, WrongLogonIsRefusedWithoutShowingThePassword) {
    // A second account with a different password, to show that one account's valid password does
    // not open another account.
    db().createUser("clerk", "Clerk-" + password_);
    struct Case {
        std::string user;
        std::string password;
    };
    const std::vector<Case> cases = {
        {admin_, password_ + "x"},
        {admin_, ""},
        {admin_, password_.substr(1)},
        {"nobody", password_},
        {"", password_},
        {"clerk", password_},  // another account's password
    };
    // Every case, whether or not the user exists, gets the same code and word for word the same
    // message, so the message never contains the tried password and never tells which part was
    // wrong.
    for (const auto& c : cases) {
        const Failure f = failureOf([&] { engine::openDatabase(dir(), c.user, c.password); });
        EXPECT_EQ(f.code, 1017) << c.user;
        EXPECT_EQ(f.message, "ORA-01017: invalid username/password; logon denied");
    }
    // The right password is case-sensitive.
    std::string swapped = password_;
    // Inverts the case of every letter in the admin's password; digits and other characters stay
    // as they are.
    for (char& ch : swapped) {
        ch = std::islower(static_cast<unsigned char>(ch)) ? static_cast<char>(std::toupper(ch))
                                                          : static_cast<char>(std::tolower(ch));
    }
    EXPECT_EQ(failureOf([&] { engine::openDatabase(dir(), admin_, swapped); }).code, 1017);
    // The clerk was created with a lower-case name and is matched and reported upper-case.
    EXPECT_EQ(open("CLERK", "Clerk-" + password_).user(), "CLERK");
}

TEST(DatabaseOpen, MissingFolderIsNamedAndNotCreated) {
    TempFolder temp;
    const fs::path missing = temp.path() / "nowhere";
    const Failure f = failureOf([&] { engine::openDatabase(missing.string(), "a", "b"); });
    EXPECT_EQ(f.code, 12154);
    EXPECT_NE(f.message.find(missing.string()), std::string::npos) << f.message;
    EXPECT_FALSE(fs::exists(missing));
    // The temp folder itself is never created in this test, so this check shows openDatabase made
    // no parent folders either.
    EXPECT_FALSE(fs::exists(temp.path()));
}

// Folders that are not databases, each set up by a small recipe; opening them fails with
// ORA-12154 and leaves every file as it was.
struct NotADatabase {
    // Becomes the suffix of the test instance's name.
    const char* name;
    // A plain function pointer, so each recipe must be a lambda that captures nothing; it fills
    // the empty folder before opening is tried.
    void (*prepare)(const fs::path& dir);
};

class DatabaseOpenRefuses : public ::testing::TestWithParam<NotADatabase> {};

TEST_P(DatabaseOpenRefuses, WithoutWritingAnything) {
    TempFolder temp;
    fs::create_directories(temp.path());
    GetParam().prepare(temp.path());
    // The snapshot is taken after the recipe runs and before opening, so any file the open
    // creates, grows or touches makes the final comparison fail.
    const auto before = snapshot(temp.path());
    const Failure f = failureOf([&] { engine::openDatabase(temp.str(), "admin", "secret"); });
    EXPECT_EQ(f.code, 12154) << f.message;
    // The message names the folder that was tried.
    EXPECT_NE(f.message.find(temp.str()), std::string::npos) << f.message;
    EXPECT_EQ(snapshot(temp.path()), before);
}

// Creates a full database in the subfolder db, moves each of its files up into dir and removes the
// emptied subfolder, leaving a working database in dir for a recipe to damage.
void makeDatabase(const fs::path& dir) {
    engine::createDatabase((dir / "db").string(), "admin", randomText(16), kCheapHashes);
    for (const auto& entry : fs::directory_iterator(dir / "db")) {
        fs::rename(entry.path(), dir / entry.path().filename());
    }
    fs::remove(dir / "db");
}

// Makes a valid SQLite file with one table that createDatabase did not write, so the engine has to
// tell its own files from foreign SQLite files, not just from files that are not SQLite at all.
void plainSqliteFile(const fs::path& path) {
    sqlite3* raw = nullptr;
    sqlite3_open(path.c_str(), &raw);
    sqlite3_exec(raw, "CREATE TABLE t(x)", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
}

// Each recipe's name becomes the instance name, e.g.
// Folders/DatabaseOpenRefuses.WithoutWritingAnything/EmptyFolder.
INSTANTIATE_TEST_SUITE_P(
    Folders, DatabaseOpenRefuses,
    ::testing::Values(
        NotADatabase{"EmptyFolder", [](const fs::path&) {}},
        NotADatabase{"UnrelatedFiles",
                     [](const fs::path& d) { writeFile(d / "notes.txt", "hello"); }},
        NotADatabase{
            "CatalogueIsText",
            [](const fs::path& d) {
                writeFile(d / "main.db", "this is not a database at all, just text");
                for (const char* f : {"kavro.db", "kavro_fis.db", "kavro_ven.db", "kavro_fin.db"}) {
                    // The schema files exist but are empty.
                    writeFile(d / f, "");
                }
            }},
        NotADatabase{"PlainSqliteFiles",
                     [](const fs::path& d) {
                         for (const char* f : {"main.db", "kavro.db", "kavro_fis.db",
                                               "kavro_ven.db", "kavro_fin.db"}) {
                             plainSqliteFile(d / f);
                         }
                     }},
        NotADatabase{"SchemaFileMissing",
                     [](const fs::path& d) {
                         makeDatabase(d);
                         // Every other file is intact, so the one missing schema file alone must
                         // cause the refusal.
                         fs::remove(d / "kavro_fin.db");
                     }},
        NotADatabase{"SchemaFileForeign",
                     [](const fs::path& d) {
                         makeDatabase(d);
                         fs::remove(d / "kavro_fis.db");
                         // The schema file is replaced by a foreign SQLite file under the same
                         // name.
                         plainSqliteFile(d / "kavro_fis.db");
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DatabaseOpen, AFileInsteadOfAFolderIsRefused) {
    TempFolder temp;
    fs::create_directories(temp.path());
    writeFile(temp.path() / "file", "x");
    // A path to a regular file gets the same refusal as a folder that is not a database.
    EXPECT_EQ(
        failureOf([&] { engine::openDatabase((temp.path() / "file").string(), "a", "b"); }).code,
        12154);
}

TEST_F(DatabaseFolder, CreateRefusesAFolderThatHoldsADatabase) {
    exec("CREATE TABLE kavro.keep (x NUMBER)");
    exec("INSERT INTO kavro.keep (x) VALUES (7)");
    // The fixture's folder already holds a database, so creating a database there must fail.
    const Failure f = failureOf([&] { engine::createDatabase(dir(), "other", randomText(16)); });
    EXPECT_EQ(f.code, 1501);
    EXPECT_NE(f.message.find("already holds a database"), std::string::npos);
    // The table written before the refused create still holds its row, and the user "other" was
    // never added.
    EXPECT_EQ(value("SELECT x FROM kavro.keep"), Value(7.0));
    EXPECT_EQ(failureOf([&] { open("other", "whatever"); }).code, 1017);
}

TEST(DatabaseCreate, BadArgumentsLeaveNothingBehind) {
    TempFolder temp;
    const std::string password = randomText(16);
    struct Case {
        std::string user;
        std::string password;
        int code;
    };
    // Each bad user name and the empty password get their own code, and the folder must not exist
    // after each case, so the arguments are checked before anything is made on disk.
    for (const auto& c : {Case{"", password, 1935}, Case{"bad name", password, 911},
                          Case{"1abc", password, 911}, Case{"admin", "", 988}}) {
        EXPECT_EQ(failureOf([&] { engine::createDatabase(temp.str(), c.user, c.password); }).code,
                  c.code)
            << c.user;
        EXPECT_FALSE(fs::exists(temp.path()));
    }
}

TEST(DatabaseCreate, AcceptsAnExistingEmptyFolder) {
    TempFolder temp;
    fs::create_directories(temp.path());
    const std::string password = randomText(16);
    // The name "Owner" is matched case-blind at logon and comes back as OWNER.
    engine::createDatabase(temp.str(), "Owner", password, kCheapHashes);
    Connection& c = engine::openDatabase(temp.str(), "owner", password);
    EXPECT_EQ(c.user(), "OWNER");
    engine::closeDatabase(c);
}

TEST(DatabaseCreate, FolderAndFilesAreTheOwnersAlone) {
    TempFolder temp;
    const std::string password = randomText(16);
    engine::createDatabase(temp.str(), "admin", password, kCheapHashes);
    Connection& c = engine::openDatabase(temp.str(), "admin", password);
    c.execute("CREATE TABLE kavro.t (x NUMBER)");
    c.execute("INSERT INTO kavro.t (x) VALUES (1)");
    engine::closeDatabase(c);

    // Masking st_mode with 07777 keeps the permission, setuid, setgid and sticky bits and drops
    // the file-type bits, so a folder compares equal to 0700.
    const auto mode = [](const fs::path& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        return info.st_mode & 07777;
    };
    EXPECT_EQ(mode(temp.path()), 0700u);
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(temp.path())) {
        EXPECT_EQ(mode(entry.path()), 0600u) << entry.path();
        ++files;
    }
    // Exactly five files remain after close: the catalogue and the four schema files, with nothing
    // else left from the write.
    EXPECT_EQ(files, 5u);
}

// Sets the format version a file of the database says it was written with.
void stampVersion(const fs::path& file, int version) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(raw, ("PRAGMA user_version = " + std::to_string(version)).c_str(),
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
}

TEST(DatabaseOpen, AnotherFormatVersionIsRefusedNamingBothWithoutWriting) {
    struct Case {
        const char* file;
        int version;
    };
    constexpr int current = engine::catalogue::kFormatVersion;
    // Covers a newer catalogue, an older catalogue and a schema file with some other version, each
    // case in its own fresh database.
    for (const Case& c :
         {Case{"main.db", current + 1}, Case{"main.db", current - 1}, Case{"kavro_ven.db", 7}}) {
        TempFolder temp;
        const std::string password = randomText(16);
        engine::createDatabase(temp.str(), "admin", password, kCheapHashes);
        stampVersion(temp.path() / c.file, c.version);
        const auto before = snapshot(temp.path());

        const Failure f = failureOf([&] { engine::openDatabase(temp.str(), "admin", password); });
        // Both the version found and the expected version must appear as "format version N" in the
        // message.
        EXPECT_EQ(f.code, 201) << c.file << ": " << f.message;
        EXPECT_NE(f.message.find("format version " + std::to_string(c.version)), std::string::npos)
            << f.message;
        EXPECT_NE(f.message.find("format version " + std::to_string(current)), std::string::npos)
            << f.message;
        EXPECT_EQ(snapshot(temp.path()), before) << c.file;

        // Restoring the current version must let the same folder open again, which shows the
        // refusal left it usable.
        stampVersion(temp.path() / c.file, current);
        engine::closeDatabase(engine::openDatabase(temp.str(), "admin", password));
    }
}

// Another process holding an exclusive lock on the catalogue and a schema file until it is told
// to let go, as a writer in the middle of its commit does.
class LockingProcess {
  public:
    // ready carries one status byte from the child to the parent; release is never written to, and
    // closing its write end is what lets the child's read return.
    explicit LockingProcess(const fs::path& dir) {
        int ready[2];
        int release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) {
            ADD_FAILURE() << "no pipe";
            return;
        }
        pid_ = ::fork();
        if (pid_ < 0) {
            ADD_FAILURE() << "no process for the lock";
            return;
        }
        // The child closes the pipe ends it does not use, and closing its own copy of release's
        // write end matters: otherwise its read could never see end of file. It then opens the
        // catalogue, attaches the kavro schema file and begins an exclusive transaction, which
        // locks both files while that transaction stays open.
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            sqlite3* raw = nullptr;
            const std::string attach = "ATTACH '" + (dir / "kavro.db").string() + "' AS k";
            int ok = sqlite3_open((dir / "main.db").c_str(), &raw) == SQLITE_OK &&
                     sqlite3_exec(raw, attach.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK &&
                     sqlite3_exec(raw, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
            // Reports '1' only if all three steps succeeded; the parent fails the test on '0'.
            const char status = ok ? '1' : '0';
            (void)!::write(ready[1], &status, 1);
            // Blocks until the parent closes release; _exit then ends the child without running
            // exit handlers, and the ending process gives up its locks.
            char ignored;
            (void)!::read(release[0], &ignored, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        // The parent keeps only release's write end, which the destructor closes.
        release_ = release[1];
        char status = '0';
        // Waits until the child holds the lock or has failed, so the test's checks never run
        // before the lock is in place.
        EXPECT_EQ(::read(ready[0], &status, 1), 1);
        ::close(ready[0]);
        EXPECT_EQ(status, '1') << "the other process could not take the lock";
    }
    // Closing release_ wakes the child, and waitpid waits for it to end, so the locks are gone
    // once the object is destroyed.
    ~LockingProcess() {
        ::close(release_);
        int ignored = 0;
        if (pid_ > 0) {
            ::waitpid(pid_, &ignored, 0);
        }
    }
    // A copy would close release_ and wait on the child a second time.
    LockingProcess(const LockingProcess&) = delete;
    LockingProcess& operator=(const LockingProcess&) = delete;

  private:
    pid_t pid_ = -1;
    int release_ = -1;
};

TEST_F(DatabaseFolder, ALockHeldByAnotherProcessIsBusyNotAMissingDatabase) {
    exec("CREATE TABLE kavro.t (x NUMBER)");
    {
        // While the other process holds the lock, both a new logon and a query on an already open
        // connection get code 54 instead of the not-a-database code 12154.
        LockingProcess other(folder_.path());
        const Failure opening = failureOf([&] { open(admin_, password_); });
        EXPECT_EQ(opening.code, 54) << opening.message;
        const Failure reading = failureOf([&] { query("SELECT x FROM kavro.t"); });
        EXPECT_EQ(reading.code, 54) << reading.message;
    }
    // After the scope ends the lock is gone, and writes succeed again.
    exec("INSERT INTO kavro.t (x) VALUES (1)");
    EXPECT_EQ(value("SELECT count(*) FROM kavro.t"), Value(1.0));
}

TEST_F(DatabaseFolder, QuotedTextIsNeverAnIdentifiersFallback) {
    // With SQLite's double-quoted-string fallback "NOPE" would quietly be the text 'NOPE'.
    EXPECT_EQ(failureOf([&] { query("SELECT \"NOPE\" FROM dual"); }).code, 904);
}

}  // namespace
}  // namespace kavro::engine_tests
