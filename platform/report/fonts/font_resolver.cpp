#include "platform/report/fonts/font_resolver.h"

#include <QFont>
#include <QFontInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace kavro::platform {

QString ResolveFontFamily(const QString& name) {
    static QMutex mutex;
    static QHash<QString, QString> cache;
    QMutexLocker lock(&mutex);
    auto it = cache.constFind(name);
    if (it == cache.constEnd()) {
        it = cache.insert(name, QFontInfo(QFont(name)).family());
    }
    return it.value();
}

}  // namespace kavro::platform
