// kavro-gallery: opens the library's lookup dialogs over the demo database, one after another or
// the one named, and prints what each returned, so a person can try them without writing code.
#include <QApplication>
#include <QTextStream>
#include <QWidget>
#include <cstdio>
#include <exception>

#include "gallery_dialogs.h"
#include "host_session.h"
#include "plugin/library.h"

namespace {

QString Usage() {
    QString text = QStringLiteral(
        "usage: kavro-gallery --db DIR [DIALOG]\n"
        "Opens each lookup dialog over tables of the host database in DIR (the demo database of\n"
        "./run.sh), or only DIALOG, and prints what it returned. Needs a display. The account is\n"
        "read from KAVRO_DB_USER and KAVRO_DB_PASSWORD (./run.sh --gallery sets them).\n"
        "Dialogs:\n");
    for (const auto& dialog : kavro::gallery::GalleryDialogs()) {
        text += QStringLiteral("  %1\n      %2\n").arg(dialog.name, dialog.purpose);
    }
    return text;
}

bool DisplayAvailable() {
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
           qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char** argv) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args;
    for (int i = 1; i < argc; ++i) {
        args << QString::fromLocal8Bit(argv[i]);
    }
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        out << Usage();
        return 0;
    }
    QString dir;
    QString only;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--db") && i + 1 < args.size()) {
            dir = args[++i];
        } else if (!args[i].startsWith(u'-') && only.isEmpty()) {
            only = args[i];
        } else {
            err << "kavro-gallery: unexpected argument '" << args[i] << "'\n" << Usage();
            return 2;
        }
    }
    if (dir.isEmpty()) {
        err << "kavro-gallery: --db DIR is missing\n" << Usage();
        return 2;
    }
    std::vector<kavro::gallery::GalleryDialog> chosen;
    for (const auto& dialog : kavro::gallery::GalleryDialogs()) {
        if (only.isEmpty() || dialog.name.compare(only, Qt::CaseInsensitive) == 0) {
            chosen.push_back(dialog);
        }
    }
    if (chosen.empty()) {
        err << "kavro-gallery: no dialog named '" << only << "'\n" << Usage();
        return 2;
    }
    const QString user = qEnvironmentVariable("KAVRO_DB_USER");
    const QString password = qEnvironmentVariable("KAVRO_DB_PASSWORD");
    if (user.isEmpty() || password.isEmpty()) {
        err << "kavro-gallery: set KAVRO_DB_USER and KAVRO_DB_PASSWORD to the database account\n";
        return 2;
    }
    if (!DisplayAvailable()) {
        err << "kavro-gallery: the dialogs need a display (DISPLAY is not set)\n";
        return 2;
    }

    QApplication application(argc, argv);
    try {
        kavro::host::HostConnection connection(dir, user, password);
        kavro::plugin::LoadLibrary();
        int status = 0;
        try {
            kavro::plugin::DBSync(connection.handle());
            // The dialogs open centred on this window.
            QWidget window;
            window.setWindowTitle(QStringLiteral("kavro-gallery"));
            window.resize(800, 600);
            window.show();
            window.activateWindow();
            QApplication::processEvents();
            for (const auto& dialog : chosen) {
                // A dialog that fails to open is reported and the next one still opens.
                QStringList lines;
                try {
                    lines = dialog.run();
                } catch (const std::exception& e) {
                    lines = {QStringLiteral("failed: ") + QString::fromUtf8(e.what())};
                    status = 1;
                }
                out << dialog.name << ": " << lines.value(0) << "\n";
                for (const QString& line : lines.mid(1)) {
                    out << "    " << line << "\n";
                }
                out.flush();
            }
        } catch (const std::exception& e) {
            err << "kavro-gallery: " << QString::fromUtf8(e.what()) << "\n";
            status = 1;
        }
        kavro::plugin::UnloadLibrary();
        return status;
    } catch (const std::exception& e) {
        err << "kavro-gallery: " << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
}
