// kavro-host: a small Qt application standing for the business host. It opens the host database,
// writes the session hand-over rows, loads the Shipping Details plug-in and offers its report.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTextStream>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "host_options.h"
#include "host_session.h"
#include "host_window.h"
#include "plugin_loader.h"

namespace {

bool displayAvailable() {
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY") ||
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

QString defaultPluginPath(const char* argv0) {
    const QString exe = QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath();
    return QDir(exe).filePath(QStringLiteral("libshippingdetails.so"));
}

// The name the database goes by in the hand-over: a folder's absolute path, a server URI as given
// (it never holds the user or the password).
QString databaseName(const QString& database) {
    if (database.startsWith(QStringLiteral("postgresql://")) ||
        database.startsWith(QStringLiteral("postgres://"))) {
        return database;
    }
    return QDir(database).absolutePath();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace kavro::host;
    QStringList args;
    for (int i = 1; i < argc; ++i) {
        args << QString::fromLocal8Bit(argv[i]);
    }
    QTextStream err(stderr);
    if (args.contains("--help") || args.contains("-h")) {
        QTextStream(stdout) << hostUsage();
        return 0;
    }
    QString error;
    auto options = parseHostOptions(args, error);
    if (!options) {
        err << "kavro-host: " << error << "\n" << hostUsage();
        return 2;
    }
    const QString user = qEnvironmentVariable("KAVRO_DB_USER");
    const QString password = qEnvironmentVariable("KAVRO_DB_PASSWORD");
    if (user.isEmpty() || password.isEmpty()) {
        err << "kavro-host: set KAVRO_DB_USER and KAVRO_DB_PASSWORD to the database account\n";
        return 2;
    }
    if (options->headless() && !displayAvailable()) {
        // Nothing is shown: fonts and painting need no screen.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (!displayAvailable()) {
        err << "kavro-host: no display available (DISPLAY is not set). Run it on a desktop, or\n"
               "with QT_QPA_PLATFORM=offscreen for a window nobody sees. To write the report\n"
               "without a window: kavro-host --db DIR|URI --company N --invoice NUMBER --pdf "
               "FILE\n";
        return 2;
    }
    QApplication app(argc, argv);
    // The title of the program's message boxes, the plug-in's included.
    QApplication::setApplicationDisplayName(QStringLiteral("KAVRO"));
    try {
        HostConnection connection(options->databaseDir, user, password);
        // The company first: one the user may not see is refused before anything is handed over.
        connection.setCompany(options->company);
        connection.writeHandOver({
            {QStringLiteral("SERVER NAME"), databaseName(options->databaseDir)},
            {QStringLiteral("USER NAME"), user},
            {QStringLiteral("LANGUAGE"), QString::number(options->language)},
            {QStringLiteral("DEFAULT COMPANY"), QString::number(options->company)},
        });
        const QString pluginPath =
            options->pluginPath.isEmpty() ? defaultPluginPath(argv[0]) : options->pluginPath;
        PluginLibrary plugin(pluginPath.toStdString());
        plugin.dbSync(connection.handle());

        if (options->headless()) {
            std::string message;
            const int result = options->pdfPath.isEmpty()
                                   ? plugin.writeShippingDetailsXlsx(
                                         options->company, options->invoice.toStdString(),
                                         options->xlsxPath.toStdString(), message)
                                   : plugin.writeShippingDetailsPdf(
                                         options->company, options->invoice.toStdString(),
                                         options->pdfPath.toStdString(), message);
            plugin.libExit();
            if (result != KAVRO_PDF_OK) {
                err << "kavro-host: " << QString::fromStdString(message) << "\n";
                return 1;
            }
            return 0;
        }

        HostWindow window(plugin, options->databaseDir);
        window.show();
        const int rc = app.exec();
        plugin.libExit();
        return rc;
    } catch (const std::exception& e) {
        err << "kavro-host: " << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
}
