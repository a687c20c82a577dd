/*
 * Turns the host's command-line arguments into HostOptions and supplies the usage text that goes
 * with errors. parseHostOptions walks the list once, and each known flag takes the next argument
 * as its value. Only after the loop does it check how the flags combine: a database is required,
 * at most one of PDF and XLSX may be given, and an invoice must come exactly when one of them is.
 * Any failure sets the caller's error string and returns nullopt, never partial options.
 */
#include "host_options.h"

namespace kavro::host {

namespace {
// Leaves `out` untouched when the text is not an integer. For example, "12" sets 12, while "1x"
// returns false and keeps the old value.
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
        "usage: kavro-host --db DIR|URI [--language N] [--company N] [--plugin PATH]\n"
        "       kavro-host --db DIR|URI --company N --invoice NUMBER --pdf FILE [--plugin PATH]\n"
        "       kavro-host --db DIR|URI --company N --invoice NUMBER --xlsx FILE [--plugin PATH]\n"
        "Opens the host database (a folder DIR, or a PostgreSQL server's database by its URI\n"
        "postgresql://[host[:port]]/[dbname], which never carries the user or the password)\n"
        "with KAVRO_DB_USER / KAVRO_DB_PASSWORD and hands the session\n"
        "over to the Shipping Details plug-in. The first form shows its menu; the second writes\n"
        "the report of the company's invoice to the PDF file FILE without a window; the third\n"
        "writes the report's data (one row per line) to the spreadsheet (XLSX) file FILE.\n");
}

std::optional<HostOptions> parseHostOptions(const QStringList& args, QString& error) {
    HostOptions options;
    bool invoiceGiven = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // A flag in the last position has no value to take, so it falls through to the
        // unexpected-argument branch instead of reading past the list. For example, {"--db"} alone
        // reports unexpected argument '--db'.
        const bool hasValue = i + 1 < args.size();
        // A repeated flag overwrites its earlier value, so the last one wins.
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
        } else if (arg == "--invoice" && hasValue) {
            options.invoice = args[++i];
            // Only the presence of the flag is tracked, so an empty invoice number still counts as
            // given.
            invoiceGiven = true;
        } else if (arg == "--pdf" && hasValue) {
            options.pdfPath = args[++i];
            // An empty path would make headless() false, so it is refused here rather than quietly
            // treated as a window run.
            if (options.pdfPath.isEmpty()) {
                error = QStringLiteral("--pdf takes a file name");
                return std::nullopt;
            }
        } else if (arg == "--xlsx" && hasValue) {
            options.xlsxPath = args[++i];
            if (options.xlsxPath.isEmpty()) {
                error = QStringLiteral("--xlsx takes a file name");
                return std::nullopt;
            }
        } else {
            // Unknown flags and stray values both end the parse here.
            error = QStringLiteral("unexpected argument '%1'").arg(arg);
            return std::nullopt;
        }
    }
    if (options.databaseDir.isEmpty()) {
        error = QStringLiteral("--db DIR|URI is required");
        return std::nullopt;
    }
    if (!options.pdfPath.isEmpty() && !options.xlsxPath.isEmpty()) {
        error = QStringLiteral("--pdf and --xlsx write one file each: give one of them");
        return std::nullopt;
    }
    // headless() and invoiceGiven must agree, so --pdf without --invoice fails here, and so does
    // --invoice alone. Because this runs after the loop, the flags may come in any order.
    if (options.headless() != invoiceGiven) {
        error = QStringLiteral("--invoice and --pdf go together (or --invoice and --xlsx)");
        return std::nullopt;
    }
    return options;
}

}  // namespace kavro::host
