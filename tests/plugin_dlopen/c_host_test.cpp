// A plain C host that writes a report and returns from main without unloading the library: the
// process ends with main's status, not in a crash at exit.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "support/test_database.h"

namespace {

TEST(PlainCHost, EndsCleanlyAfterAHeadlessPdfAndLibExitWithoutUnloading) {
    kavro::test::TestDatabase db(kavro::test::Content::Demo);
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("shipping.pdf"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KAVRO_DB_USER"), QString::fromStdString(db.user()));
    env.insert(QStringLiteral("KAVRO_DB_PASSWORD"), QString::fromStdString(db.password()));
    QProcess host;
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(KAVRO_C_HOST_BIN),
               {QStringLiteral(KAVRO_PLUGIN_PATH), QString::fromStdString(db.folder().string()),
                QStringLiteral("1"), QStringLiteral("1001/2024"), pdf});
    ASSERT_TRUE(host.waitForFinished(120000));
    const QString err = QString::fromUtf8(host.readAllStandardError());
    ASSERT_EQ(host.exitStatus(), QProcess::NormalExit) << "the host crashed: " << err.toStdString();
    EXPECT_EQ(host.exitCode(), 0) << err.toStdString();
    EXPECT_EQ(QString::fromUtf8(host.readAllStandardOutput()),
              QStringLiteral("written; returning from main with the library loaded\n"));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
}

}  // namespace
