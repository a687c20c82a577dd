// kavro-host on a database of a PostgreSQL server writes the report an embedded database gives:
// the same text on every page, but for the time it was printed.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "host_process.h"

namespace kavro::host_tests {
namespace {

// The text of a PDF file, page by page, with the print time ("Emissão: 16/12/2026 10:42:07")
// and the connected user (each fixture has its own account) taken out.
QString textWithoutPrintTime(const QString& pdf, const std::string& user) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!text.waitForFinished(60000)) {
        return QStringLiteral("pdftotext did not finish");
    }
    QString page = QString::fromUtf8(text.readAllStandardOutput());
    static const QRegularExpression printTime(
        QStringLiteral(R"(\d{1,2}/\d{1,2}/\d{2,4} \d{1,2}:\d{2}(:\d{2})?)"));
    return page.replace(printTime, QStringLiteral("<print time>"))
        .replace(QString::fromStdString(user), QStringLiteral("<user>"));
}

TEST(HostOnAServer, WritesTheReportTheEmbeddedDatabaseWrites) {
    const test::TestDatabase embedded(test::Content::Demo);
    const test::TestDatabase server(test::Content::Demo, test::Driver::Server);
    QTemporaryDir out;
    struct Case {
        const char* company;
        const char* invoice;
    };
    // Two containers with advances; three pages of one long invoice; a second company's.
    for (const Case& c : {Case{"1", "1001/2024"}, Case{"1", "1005/2024"}, Case{"2", "2001/2024"}}) {
        QStringList texts;
        for (const test::TestDatabase* db : {&embedded, &server}) {
            const QString pdf = out.filePath(
                QString::fromStdString(test::driverName(db->driver())) + QStringLiteral(".pdf"));
            const HostRun run =
                runHost(*db, {QStringLiteral("--company"), QString::fromLatin1(c.company),
                              QStringLiteral("--invoice"), QString::fromLatin1(c.invoice),
                              QStringLiteral("--pdf"), pdf});
            ASSERT_EQ(run.exitCode, 0) << c.invoice << ": " << run.err.toStdString();
            texts << textWithoutPrintTime(pdf, db->user());
        }
        EXPECT_TRUE(texts[0].contains(QStringLiteral("<print time>"))) << texts[0].toStdString();
        EXPECT_TRUE(texts[1].contains(QStringLiteral("<user>"))) << texts[1].toStdString();
        EXPECT_TRUE(texts[0].contains(QString::fromLatin1(c.invoice)));
        EXPECT_EQ(texts[1].toStdString(), texts[0].toStdString()) << c.invoice;
    }
}

TEST(HostOnAServer, RefusesAsTheEmbeddedDatabaseRefuses) {
    const test::TestDatabase server(test::Content::Demo, test::Driver::Server);
    QTemporaryDir out;
    struct Case {
        const char* company;
        const char* invoice;
        const char* message;
    };
    const Case cases[] = {
        {"1", "9999/2099", "Invoice não localizada para Impressão do Relatório!"},
        {"5", "1001/2024", "Company 5 is not among the companies the user may see"},
        {"1", "1004/2024", "Não há dados para a Impressão do Relatório!"},
    };
    for (const Case& c : cases) {
        const HostRun run =
            runHost(server, {QStringLiteral("--company"), QString::fromLatin1(c.company),
                             QStringLiteral("--invoice"), QString::fromLatin1(c.invoice),
                             QStringLiteral("--pdf"), out.filePath(QStringLiteral("refused.pdf"))});
        EXPECT_EQ(run.exitCode, 1) << c.invoice;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("refused.pdf"))));
    }
}

}  // namespace
}  // namespace kavro::host_tests
