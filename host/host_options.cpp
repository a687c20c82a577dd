#include "host_options.h"

namespace kavro::host {

namespace {
bool takeNumber(const QString& text, int& out) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (ok) {
        out = value;
    }
    return ok;
}
}  // namespace

QString hostUsage() {
    return QStringLiteral(
        "usage: kavro-host --db DIR [--language N] [--company N] [--plugin PATH]\n"
        "Opens the host database DIR with KAVRO_DB_USER / KAVRO_DB_PASSWORD, hands the session\n"
        "over to the Shipping Details plug-in and shows its menu.\n");
}

std::optional<HostOptions> parseHostOptions(const QStringList& args, QString& error) {
    HostOptions options;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--db" && hasValue) {
            options.databaseDir = args[++i];
        } else if (arg == "--language" && hasValue) {
            if (!takeNumber(args[++i], options.language)) {
                error = QStringLiteral("--language takes a number, not '%1'").arg(args[i]);
                return std::nullopt;
            }
        } else if (arg == "--company" && hasValue) {
            if (!takeNumber(args[++i], options.company)) {
                error = QStringLiteral("--company takes a number, not '%1'").arg(args[i]);
                return std::nullopt;
            }
        } else if (arg == "--plugin" && hasValue) {
            options.pluginPath = args[++i];
        } else {
            error = QStringLiteral("unexpected argument '%1'").arg(arg);
            return std::nullopt;
        }
    }
    if (options.databaseDir.isEmpty()) {
        error = QStringLiteral("--db DIR is required");
        return std::nullopt;
    }
    return options;
}

}  // namespace kavro::host
