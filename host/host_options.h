// Command line of kavro-host.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kavro::host {

struct HostOptions {
    QString databaseDir;
    int language = 1;
    int company = 1;
    QString pluginPath;  // empty: libshippingdetails.so beside the executable
    // Headless run: write the report of this invoice of `company` to `pdfPath`, or its data to
    // the spreadsheet `xlsxPath`, and exit.
    QString invoice;
    QString pdfPath;
    QString xlsxPath;

    bool headless() const { return !pdfPath.isEmpty() || !xlsxPath.isEmpty(); }
};

// Parses the arguments (without the program name). Returns nullopt and sets `error` on bad input.
std::optional<HostOptions> parseHostOptions(const QStringList& args, QString& error);

QString hostUsage();

}  // namespace kavro::host
