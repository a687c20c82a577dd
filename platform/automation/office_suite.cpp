/*
 * Finds the soffice program on the PATH and serves the office suite's service manager and desktop.
 * The manager creates only a desktop and hands on the program path it was given. The desktop turns
 * a file address into a local path, checks that the file exists and starts soffice on it detached.
 * The document object it returns records only the absolute path and does not follow the started
 * process.
 */
#include "platform/automation/office_suite.h"

#include <QFileInfo>

#include "platform/automation/program_runner.h"

namespace kavro::platform {

namespace {

const QString kOfficeProgram = QStringLiteral("soffice");
const QString kFilePrefix = QStringLiteral("file:///");

}  // namespace

QString OfficeProgram() {
    const QString program = FindProgram(kOfficeProgram);
    if (program.isEmpty()) {
        throw EOleError(
            QStringLiteral("No program serves the office suite's automation: %1 (LibreOffice) "
                           "is not on the PATH")
                .arg(kOfficeProgram));
    }
    return program;
}

QString LocalPathOfFileUrl(const QString& url) {
    if (!url.startsWith(kFilePrefix, Qt::CaseInsensitive)) {
        throw EOleError(QStringLiteral("%1 is no file address").arg(url));
    }
    QString path = url.mid(kFilePrefix.size());
    // "file:///" followed by an absolute path keeps its slash; a Windows-style address lost it.
    if (!path.startsWith(QLatin1Char('/'))) {
        path.prepend(QLatin1Char('/'));
    }
    return path;
}

TOleVariant TOfficeDesktop::LoadComponentFromURL(const QString& url, const QString& targetFrame,
                                                 int searchFlags, const QStringList& properties) {
    // Any frame other than "_blank", any non-zero flags or any property is refused before the file
    // is even looked at.
    if (targetFrame != QLatin1String("_blank") || searchFlags != 0 || !properties.isEmpty()) {
        throw EOleError(
            QStringLiteral("The office suite loads documents into a new frame (\"_blank\") only"));
    }
    const QFileInfo file(LocalPathOfFileUrl(url));
    // isFile is false for a directory as well as for a missing path, so both are refused here.
    if (!file.isFile()) {
        throw EOleError(QStringLiteral("The office suite cannot load %1: there is no such file")
                            .arg(file.filePath()));
    }
    // The path is absolute, so soffice never takes it for an option.
    LaunchProgram(program_, {file.absoluteFilePath()});
    return std::make_shared<TOfficeDocument>(file.absoluteFilePath());
}

TOleVariant TOfficeServiceManager::createInstance(const QString& service) {
    if (service.compare(TOfficeDesktop::kProgId, Qt::CaseInsensitive) != 0) {
        throw EOleError(QStringLiteral("The office suite offers no service \"%1\"").arg(service));
    }
    // The desktop is given the same program path that this manager was created with, so it
    // launches the same binary.
    return std::make_shared<TOfficeDesktop>(program_);
}

}  // namespace kavro::platform
