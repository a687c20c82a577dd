// The writer exports save through: whole documents or nothing, modes from the umask, leftovers of
// dead writers removed, and folders shared with another account that plants links.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/files/replacing_file.h"
#include "support/second_account.h"
#include "support/test_files.h"

namespace kavro::platform {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const fs::path& path, const std::string& text, mode_t mode) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    fs::permissions(path, fs::perms(mode));
}

mode_t ModeOf(const fs::path& path) {
    struct stat entry {};
    EXPECT_EQ(::lstat(path.c_str(), &entry), 0) << path;
    return entry.st_mode & 07777;
}

QString Q(const fs::path& path) {
    return QString::fromStdString(path.string());
}

void Write(const fs::path& target, const QByteArray& text) {
    ReplacingFile file(Q(target));
    ASSERT_EQ(file.Device().write(text), text.size());
    file.Commit();
}

// The names in `folder` other than `except`.
std::vector<std::string> Others(const fs::path& folder, const std::string& except) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename() != except) {
            names.push_back(entry.path().filename().string());
        }
    }
    return names;
}

// Sets the process's umask for one scope.
class ScopedUmask {
  public:
    explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(old_); }

  private:
    mode_t old_;
};

// A process id that no process has: one of a child that has ended and been waited for.
pid_t DeadPid() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

class ReplacingFileTest : public ::testing::Test {
  protected:
    fs::path Path(const std::string& name) const { return folder_.path() / name; }
    test::TemporaryFolder folder_{"kavro-files-"};
};

TEST_F(ReplacingFileTest, ANewFileGetsTheModeOfTheUmaskAndAReplacedOneKeepsItsOwn) {
    struct Case {
        mode_t umask;
        std::optional<mode_t> existing;  // the mode of the file replaced, if any
        mode_t expected;
    };
    const Case cases[] = {
        {077, std::nullopt, 0600}, {022, std::nullopt, 0644}, {027, std::nullopt, 0640},
        {022, 0600, 0600},  // a private document stays private when written again
        {077, 0644, 0644},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.umask);
        const fs::path target = Path("report.pdf");
        fs::remove(target);
        if (c.existing) {
            Put(target, "old", *c.existing);
        }
        const ScopedUmask mask(c.umask);
        Write(target, "%PDF-new");
        EXPECT_EQ(Read(target), "%PDF-new");
        EXPECT_EQ(ModeOf(target), c.expected);
        EXPECT_TRUE(Others(folder_.path(), "report.pdf").empty());
    }
}

TEST_F(ReplacingFileTest, UntilCommitTheTargetIsAsItWasAndAFailedWriterLeavesNothing) {
    const fs::path target = Path("report.pdf");
    Put(target, "old document", 0640);
    {
        ReplacingFile file(Q(target));
        file.Device().write("half a new docu");
        EXPECT_TRUE(fs::exists(file.PartPath().toStdString()));
        EXPECT_EQ(Read(target), "old document");
        // Ends without Commit, as when drawing the document fails.
    }
    EXPECT_EQ(Read(target), "old document");
    EXPECT_EQ(ModeOf(target), 0640u);
    EXPECT_TRUE(Others(folder_.path(), "report.pdf").empty());
}

TEST_F(ReplacingFileTest, TargetsThatCannotBeWrittenAreClearErrors) {
    fs::create_directory(Path("a folder"));
    Put(Path("read-only.pdf"), "kept", 0444);
    struct Case {
        fs::path target;
        std::string message;
    };
    const Case cases[] = {
        {Path("missing/report.pdf"), "The folder " + Path("missing").string() + " does not exist"},
        {Path("a folder"), Path("a folder").string() + " is a folder"},
        {fs::path(), "No file name given to write"},
        // Refused even for an account that could replace it.
        {Path("read-only.pdf"), Path("read-only.pdf").string() + " is read-only"},
    };
    for (const Case& c : cases) {
        try {
            ReplacingFile file(Q(c.target));
            ADD_FAILURE() << "no error for " << c.target;
        } catch (const EFileWriteError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
    EXPECT_EQ(Others(folder_.path(), "a folder"), std::vector<std::string>{"read-only.pdf"});
    EXPECT_EQ(Read(Path("read-only.pdf")), "kept");
}

TEST_F(ReplacingFileTest, LeftoversOfDeadWritersOfTheTargetGoAndLiveOnesStay) {
    const std::string dead = ".report.pdf.part-" + std::to_string(DeadPid()) + "-17";
    // The test's parent (ctest or a shell) runs for as long as the test.
    const std::string live = ".report.pdf.part-" + std::to_string(::getppid()) + "-18";
    const std::string otherTarget = ".other.pdf.part-" + std::to_string(DeadPid()) + "-19";
    const std::string notOurs = ".report.pdf.part-notes";
    for (const std::string& name : {dead, live, otherTarget, notOurs}) {
        Put(Path(name), "left over", 0600);
    }
    Write(Path("report.pdf"), "%PDF-new");
    EXPECT_FALSE(fs::exists(Path(dead)));
    EXPECT_TRUE(fs::exists(Path(live)));
    EXPECT_TRUE(fs::exists(Path(otherTarget)));
    EXPECT_TRUE(fs::exists(Path(notOurs)));
    EXPECT_EQ(Read(Path("report.pdf")), "%PDF-new");
}

// A folder the test's account and a second account both write to (a team's shared folder, not
// sticky), and a file only the test's account may read.
class SharedFolderTest : public ReplacingFileTest {
  protected:
    void SetUp() override {
        if (!test::SecondAccount::available()) {
            GTEST_SKIP() << "another account can only be made by root";
        }
        account_.emplace();
        fs::permissions(folder_.path(), fs::perms(0755));
        fs::create_directory(Path("shared"));
        fs::permissions(Path("shared"), fs::perms(0777));
        fs::create_directory(Path("private"));
        fs::permissions(Path("private"), fs::perms(0700));
        Put(secret_, "for root only", 0600);
    }
    void ExpectSecretUntouched() {
        EXPECT_EQ(Read(secret_), "for root only");
        EXPECT_EQ(ModeOf(secret_), 0600u);
    }

    std::optional<test::SecondAccount> account_;
    fs::path secret_ = Path("private/secret");
};

TEST_F(SharedFolderTest, ALinkPlantedAtTheTargetIsReplacedNotFollowed) {
    const fs::path target = Path("shared/report.pdf");
    ASSERT_TRUE(account_->plantLink(target, secret_));
    const ScopedUmask mask(022);
    Write(target, "%PDF-new");
    ExpectSecretUntouched();
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(Read(target), "%PDF-new");
    EXPECT_EQ(ModeOf(target), 0644u);  // not the mode the link's target had
}

TEST_F(SharedFolderTest, ANewFileSwappedForALinkWhileWrittenIsNeitherFollowedNorPutInPlace) {
    const fs::path target = Path("shared/report.pdf");
    Put(target, "old document", 0644);
    {
        ReplacingFile file(Q(target));
        file.Device().write("%PDF-first half");
        // The other account removes the new file and puts a link to the secret in its place.
        ASSERT_TRUE(account_->plantLink(file.PartPath().toStdString(), secret_));
        file.Device().write(" and the second half");
        try {
            file.Commit();
            ADD_FAILURE() << "the swapped file was put in place";
        } catch (const EFileWriteError& e) {
            EXPECT_NE(std::string(e.what()).find("was removed or replaced by another program"),
                      std::string::npos)
                << e.what();
        }
    }
    ExpectSecretUntouched();
    EXPECT_EQ(Read(target), "old document");
    EXPECT_FALSE(fs::is_symlink(target));
}

}  // namespace
}  // namespace kavro::platform
