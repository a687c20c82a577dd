// kavro-host --pdf run as a program, without a display: the report written, the failures on
// standard error with a non-zero exit, an earlier file kept whole.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "host_process.h"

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

}  // namespace
