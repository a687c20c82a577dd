#include "platform/automation/program_runner.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

#include "platform/automation/ole_error.h"

namespace kavro::platform {

namespace {

// How long an opener may take to hand the file on before it is left to run by itself.
constexpr int kOpenerWaitMs = 10000;

}  // namespace

QString FindProgram(const QString& name) {
    return QStandardPaths::findExecutable(name);
}

void RunOpener(const QString& program, const QStringList& arguments) {
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(program);
    process->setArguments(arguments);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start();
    if (!process->waitForStarted()) {
        const QString reason = process->errorString();
        delete process;
        throw EOleError(QStringLiteral("Cannot run %1: %2").arg(program, reason));
    }
    if (!process->waitForFinished(kOpenerWaitMs)) {
        // Still running: it has found something to show the file with. It ends on its own.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        if (QCoreApplication::instance() == nullptr) {
            process->waitForFinished(-1);
            delete process;
        }
        return;
    }
    const bool ok = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    const int code = process->exitCode();
    delete process;
    if (!ok) {
        throw EOleError(QStringLiteral("%1 could not open %2 (exit status %3)")
                            .arg(program, arguments.value(arguments.size() - 1))
                            .arg(code));
    }
}

void LaunchProgram(const QString& program, const QStringList& arguments) {
    if (!QProcess::startDetached(program, arguments)) {
        throw EOleError(QStringLiteral("Cannot start %1").arg(program));
    }
}

}  // namespace kavro::platform
