#include "platform/db/param_scanner.h"

#include "kavro/sql_text.h"

namespace kavro::platform {

QStringList ScanParamNames(const QString& sql) {
    const QByteArray text = sql.toUtf8();
    QStringList names;
    for (const auto& name : engine::scanParameters({text.constData(), std::size_t(text.size())})) {
        names.append(QString::fromStdString(name.written));
    }
    return names;
}

}  // namespace kavro::platform
