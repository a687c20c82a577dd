#include "session_load.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_case.h"
#include "bench_folder.h"
#include "kavro/engine.h"
#include "plugin/headless_pdf.h"
#include "plugin/library.h"
#include "timing.h"

namespace kavro::bench {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUserVariable = "KAVRO_BENCH_USER";
constexpr const char* kPasswordVariable = "KAVRO_BENCH_PASSWORD";

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// One line of a worker's output: a failure's text on one line.
void printError(const std::string& text) {
    std::string line = text;
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::printf("error %s\n", line.c_str());
    std::fflush(stdout);
}

double percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(share * double(values.size())));
    return values[std::min(values.size(), std::max<std::size_t>(rank, 1)) - 1];
}

}  // namespace

int runRenderWorker(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr,
                     "kavro-bench --render-worker DATABASE COMPANY INVOICE SECONDS PDF (the user "
                     "and password in %s and %s)\n",
                     kUserVariable, kPasswordVariable);
        return 2;
    }
    const std::string database = argv[2];
    const int company = std::stoi(argv[3]);
    const QString invoice = QString::fromUtf8(argv[4]);
    const auto length = std::chrono::duration<double>(std::stod(argv[5]));
    const QString pdf = QString::fromUtf8(argv[6]);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    try {
        engine::ScopedConnection connection(database, environment(kUserVariable),
                                            environment(kPasswordVariable));
        // The session's company, as the host sets it.
        connection.get().execute("BEGIN KAVRO.PKG_KAVRO.SET_EMPRESA(:empresa); END;",
                                 {{"empresa", engine::Value(company)}});
        plugin::LoadLibrary();
        plugin::DBSync(connection.get().handle());
        const auto end = std::chrono::steady_clock::now() + length;
        while (std::chrono::steady_clock::now() < end) {
            plugin::TPdfResult result;
            const double us = microsecondsOf(
                [&] { result = plugin::WriteShippingDetailsPdf(company, invoice, pdf); });
            if (result.outcome == plugin::TPdfOutcome::Written) {
                std::printf("report %.0f\n", us);
                std::fflush(stdout);
            } else {
                printError(result.message.toStdString());
            }
        }
        plugin::UnloadLibrary();
    } catch (const std::exception& e) {
        printError(e.what());
        return 1;
    }
    return 0;
}

SessionLoad runSessionLoad(const std::string& database, const std::string& user,
                           const std::string& password, int company, const std::string& invoice,
                           int sessions, double seconds) {
    std::unique_ptr<QCoreApplication> app;
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "kavro-bench";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    const QString self = QString::fromStdString(fs::read_symlink("/proc/self/exe").string());
    TemporaryFolder folder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kUserVariable), QString::fromStdString(user));
    env.insert(QString::fromLatin1(kPasswordVariable), QString::fromStdString(password));

    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < sessions; ++i) {
        auto worker = std::make_unique<QProcess>();
        worker->setProcessEnvironment(env);
        worker->setProcessChannelMode(QProcess::SeparateChannels);
        const fs::path pdf = folder.path() / ("session" + std::to_string(i) + ".pdf");
        worker->start(self, {QStringLiteral("--render-worker"), QString::fromStdString(database),
                             QString::number(company), QString::fromStdString(invoice),
                             QString::number(seconds), QString::fromStdString(pdf.string())});
        if (!worker->waitForStarted()) {
            throw std::runtime_error("a worker did not start: " +
                                     worker->errorString().toStdString());
        }
        workers.push_back(std::move(worker));
    }

    SessionLoad load;
    load.sessions = sessions;
    load.seconds = seconds;
    std::vector<double> times;
    for (const auto& worker : workers) {
        // Each worker logs on and loads the library before its timed stretch begins.
        if (!worker->waitForFinished(int((seconds + 300) * 1000))) {
            worker->kill();
            worker->waitForFinished();
        }
        const QStringList lines =
            QString::fromUtf8(worker->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        bool reported = false;
        for (const QString& line : lines) {
            if (line.startsWith(QStringLiteral("report "))) {
                times.push_back(line.mid(7).toDouble() / 1000.0);
                reported = true;
            } else if (line.startsWith(QStringLiteral("error "))) {
                ++load.errors;
                std::fprintf(stderr, "kavro-bench: a session failed: %s\n",
                             qPrintable(line.mid(6)));
                reported = true;
            }
        }
        if (!reported || worker->exitStatus() != QProcess::NormalExit) {
            ++load.errors;
            std::fprintf(stderr, "kavro-bench: a session ended without a report: %s\n",
                         worker->readAllStandardError().constData());
        }
    }
    load.reports = int(times.size());
    load.reportsPerSecond = double(load.reports) / seconds;
    load.p95Ms = percentile(times, 0.95);
    load.medianMs = median(times);
    return load;
}

void printSessionLoad(const std::string& prefix, const SessionLoad& load) {
    printFigure(prefix + "_sessions", load.sessions, "sessions", 0);
    printFigure(prefix + "_reports", load.reports, "reports", 0);
    printFigure(prefix + "_reports_per_s", load.reportsPerSecond, "reports/s", 2);
    printFigure(prefix + "_report_median_ms", load.medianMs, "ms", 1);
    printFigure(prefix + "_report_p95_ms", load.p95Ms, "ms", 1);
    printFigure(prefix + "_errors", load.errors, "errors", 0);
}

}  // namespace kavro::bench
