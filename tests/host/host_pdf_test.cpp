// kavro-host --pdf run as a program, without a display: the report written, the failures on
// standard error with a non-zero exit, an earlier file kept whole.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <string>

#include "host_process.h"
#include "support/second_account.h"

namespace {

using kavro::host_tests::HostRun;

class HostPdfTest : public ::testing::Test {
  protected:
    HostRun Host(const QStringList& args) { return kavro::host_tests::runHost(db_, args); }
    QString Pdf() const { return out_.filePath(QStringLiteral("shipping.pdf")); }
    QByteArray Contents() const {
        QFile file(Pdf());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    kavro::test::TestDatabase db_{kavro::test::Content::Demo};
    QTemporaryDir out_;
};

TEST_F(HostPdfTest, WritesTheReportWithoutADisplay) {
    const HostRun run =
        Host({QStringLiteral("--company"), QStringLiteral("2"), QStringLiteral("--invoice"),
              QStringLiteral("2001/2024"), QStringLiteral("--pdf"), Pdf()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(Contents().startsWith("%PDF-"));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {Pdf(), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString page = QString::fromUtf8(text.readAllStandardOutput());
    // Company 2's invoice of that number, not company 1's.
    EXPECT_TRUE(page.contains(QStringLiteral("CT-SJ-0045 GULF FRESH"))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("SHANGHAI")));
}

TEST_F(HostPdfTest, FailuresExitNonZeroWithTheMessageAndKeepTheEarlierFile) {
    struct Case {
        QStringList args;
        const char* message;
    };
    const Case cases[] = {
        {{QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--invoice"),
          QStringLiteral("9999/2099")},
         "Invoice não localizada para Impressão do Relatório!"},
        {{QStringLiteral("--company"), QStringLiteral("5"), QStringLiteral("--invoice"),
          QStringLiteral("1001/2024")},
         "Company 5 is not among the companies the user may see"},
        {{QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--invoice"),
          QStringLiteral(" ")},
         "Informar o número do Invoice para Impressão do Relatório!"},
    };
    QFile earlier(Pdf());
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    for (const Case& c : cases) {
        const HostRun run = Host(c.args + QStringList{QStringLiteral("--pdf"), Pdf()});
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
        EXPECT_EQ(Contents(), QByteArray("earlier"));
    }
}

TEST_F(HostPdfTest, InvoiceAndPdfGoTogether) {
    for (const QStringList& args :
         {QStringList{QStringLiteral("--pdf"), Pdf()},
          QStringList{QStringLiteral("--invoice"), QStringLiteral("1001/2024")}}) {
        const HostRun run = Host(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(QStringLiteral("--invoice and --pdf go together")));
    }
    EXPECT_TRUE(Contents().isEmpty());
}

// A folder the host's account shares with a second account (a team folder, not sticky): a link
// that account planted where the report goes is replaced, not written through; the report gets
// the mode of the host's umask; a dead writer's leftover of the same report goes.
TEST_F(HostPdfTest, ALinkAnotherAccountPlantedInASharedFolderIsNotFollowed) {
    if (!kavro::test::SecondAccount::available()) {
        GTEST_SKIP() << "another account can only be made by root";
    }
    const kavro::test::SecondAccount other;
    namespace fs = std::filesystem;
    const fs::path root = out_.path().toStdString();
    fs::permissions(root, fs::perms(0755));
    fs::create_directory(root / "shared");
    fs::permissions(root / "shared", fs::perms(0777));
    fs::create_directory(root / "private");
    fs::permissions(root / "private", fs::perms(0700));
    const fs::path secret = root / "private" / "secret";
    {
        QFile file(QString::fromStdString(secret.string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("for root only");
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    const fs::path report = root / "shared" / "report.pdf";
    ASSERT_TRUE(other.plantLink(report, secret));
    const pid_t dead = fork();
    if (dead == 0) {
        _exit(0);
    }
    waitpid(dead, nullptr, 0);
    const fs::path leftover = root / "shared" / (".report.pdf.part-" + std::to_string(dead) + "-7");
    QFile(QString::fromStdString(leftover.string())).open(QIODevice::WriteOnly);

    const mode_t mask = umask(077);  // the host inherits it
    const HostRun run = Host({QStringLiteral("--company"), QStringLiteral("1"),
                              QStringLiteral("--invoice"), QStringLiteral("1001/2024"),
                              QStringLiteral("--pdf"), QString::fromStdString(report.string())});
    umask(mask);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    QFile secretFile(QString::fromStdString(secret.string()));
    ASSERT_TRUE(secretFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(secretFile.readAll(), QByteArray("for root only"));
    struct stat written {};
    ASSERT_EQ(lstat(secret.c_str(), &written), 0);
    EXPECT_EQ(written.st_mode & 07777, 0600u);
    EXPECT_FALSE(fs::is_symlink(report));
    ASSERT_EQ(lstat(report.c_str(), &written), 0);
    EXPECT_EQ(written.st_mode & 07777, 0600u);
    EXPECT_EQ(written.st_uid, geteuid());
    QFile pdf(QString::fromStdString(report.string()));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_FALSE(fs::exists(leftover));
}

}  // namespace
