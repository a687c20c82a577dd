/*
 * Turns a catalogue's namespace notation into a URI. Fixed keywords map to constants or to
 * provider URLs built from hosts in the environment, a quoted notation yields its inner text, and
 * a dotted name is appended to the data-contract base. Anything else throws.
 */
#include "contracts/namespaces.h"

#include <QRegularExpression>
#include <stdexcept>

namespace kavro::contracts {

namespace {

// Reads the setting on every call and trims it, so an unset or blank setting gives localhost.
QString Host(const char* setting) {
    const QString host = qEnvironmentVariable(setting).trimmed();
    return host.isEmpty() ? QStringLiteral("localhost") : host;
}

}  // namespace

QString NamespaceURI(const QString& notation) {
    if (notation == QLatin1String("dotnet")) {
        return QLatin1String(kDotNetDefault);
    }
    if (notation == QLatin1String("wcf-arrays")) {
        return QLatin1String(kWcfArrays);
    }
    if (notation == QLatin1String("wcf-message")) {
        return QLatin1String(kWcfMessage);
    }
    if (notation == QLatin1String("fleet")) {
        return QStringLiteral("http://%1/sivirafull/Service.asmx")
            .arg(Host(kFleetServiceHostSetting));
    }
    if (notation == QLatin1String("upload")) {
        return QStringLiteral("http://%1/").arg(Host(kUploadServiceHostSetting));
    }
    if (notation == QLatin1String("transaction")) {
        return QStringLiteral("http://%1").arg(Host(kTransactionServiceHostSetting));
    }
    // This test runs before the dotted pattern. Requiring a size of two or more keeps a lone quote
    // from matching, so it falls through and throws. Two quotes alone ("") yield an empty URI.
    if (notation.size() >= 2 && notation.startsWith(u'"') && notation.endsWith(u'"')) {
        return notation.mid(1, notation.size() - 2);
    }
    // Every segment must start with a letter, so a leading dot, a doubled dot or a segment
    // starting with a digit all throw.
    static const QRegularExpression dotted(QStringLiteral(R"(^[A-Za-z]\w*(\.[A-Za-z]\w*)*$)"));
    if (dotted.match(notation).hasMatch()) {
        return QLatin1String(kDataContractBase) + notation;
    }
    throw std::runtime_error("Unknown namespace notation: " + notation.toStdString());
}

}  // namespace kavro::contracts
