// Starts of kavro-host that fail, die or overlap leave nothing that a later start meets: the
// hand-over rows belong to the connection that wrote them.
#include <gtest/gtest.h>
#include <signal.h>

#include <QTemporaryDir>

#include "host_process.h"
#include "support/both_drivers.h"

namespace kavro::host_tests {
namespace {

// On both drivers: hosts sharing a server database keep their hand-over rows apart as they do on
// an embedded one.
class HostStart : public test::OnBothDrivers {
  protected:
    // A whole headless run: the report of company 2's invoice written to a PDF file.
    QStringList reportArgs(const QString& file) const {
        return {QStringLiteral("--company"), QStringLiteral("2"),     QStringLiteral("--invoice"),
                QStringLiteral("2001/2024"), QStringLiteral("--pdf"), out_.filePath(file)};
    }
    void expectAWholeStart(const QString& file) {
        const HostRun run = runHost(db_, reportArgs(file));
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
    // Starts a host that stops after writing its hand-over rows, before DBSync; true once it is
    // there.
    bool startHeld(QProcess& held) {
        prepareHost(held, db_,
                    reportArgs(QStringLiteral("held.pdf")) +
                        QStringList{QStringLiteral("--plugin"), QStringLiteral(KAVRO_HELD_PLUGIN)});
        held.start();
        return held.waitForReadyRead(120000) && held.readAllStandardOutput().contains("loaded");
    }

    test::TestDatabase db_{test::Content::Demo, GetParam()};
    QTemporaryDir out_;
};

TEST_P(HostStart, AFailedStartLeavesNothingForTheNext) {
    const HostRun failed = runHost(
        db_, reportArgs(QStringLiteral("failed.pdf")) +
                 QStringList{QStringLiteral("--plugin"), QStringLiteral("/nonexistent/x.so")});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.err.contains(QStringLiteral("Cannot load the plug-in")))
        << failed.err.toStdString();
    expectAWholeStart(QStringLiteral("first.pdf"));
    expectAWholeStart(QStringLiteral("second.pdf"));
}

TEST_P(HostStart, AHostKilledBeforeDBSyncLeavesNothingForTheNext) {
    QProcess held;
    ASSERT_TRUE(startHeld(held));
    ::kill(static_cast<pid_t>(held.processId()), SIGKILL);
    ASSERT_TRUE(held.waitForFinished(60000));
    EXPECT_EQ(held.exitStatus(), QProcess::CrashExit);
    expectAWholeStart(QStringLiteral("after-crash.pdf"));
}

TEST_P(HostStart, TwoHostsOnOneDatabaseNeverMeet) {
    QProcess held;
    ASSERT_TRUE(startHeld(held));
    // The first host holds its rows; a second one writes and reads its own beside them.
    expectAWholeStart(QStringLiteral("second.pdf"));
    held.write("go\n");
    held.closeWriteChannel();
    const HostRun first = finish(held);
    EXPECT_EQ(first.exitCode, 1);  // the stand-in plug-in has no DBSync
    EXPECT_TRUE(first.err.contains(QStringLiteral("does not export"))) << first.err.toStdString();
    expectAWholeStart(QStringLiteral("third.pdf"));
}

KAVRO_ON_BOTH_DRIVERS(HostStart);

}  // namespace
}  // namespace kavro::host_tests
