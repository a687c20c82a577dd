// kavro-host as a separate process on a test database, without a display, with the database's
// credentials in its environment.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include "support/test_database.h"

namespace kavro::host_tests {

struct HostRun {
    int exitCode = -1;  // -1 when it did not end normally
    QString out;
    QString err;
};

// Prepares `process` to run kavro-host on `db` with `args` after --db; start() starts it.
inline void prepareHost(QProcess& process, const test::TestDatabase& db, const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("KAVRO_DB_USER"), QString::fromStdString(db.user()));
    env.insert(QStringLiteral("KAVRO_DB_PASSWORD"), QString::fromStdString(db.password()));
    process.setProcessEnvironment(env);
    process.setProgram(QStringLiteral(KAVRO_HOST_BIN));
    process.setArguments(
        QStringList{QStringLiteral("--db"), QString::fromStdString(db.name())} + args);
}

// Waits for `process` to end and collects what it wrote.
inline HostRun finish(QProcess& process) {
    HostRun run;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        run.err = QStringLiteral("kavro-host did not finish");
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Runs kavro-host to its end.
inline HostRun runHost(const test::TestDatabase& db, const QStringList& args) {
    QProcess process;
    prepareHost(process, db, args);
    process.start();
    return finish(process);
}

}  // namespace kavro::host_tests
