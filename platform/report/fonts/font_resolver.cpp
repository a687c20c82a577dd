#include "platform/report/fonts/font_resolver.h"

#include <fontconfig/fontconfig.h>

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <memory>

namespace kavro::platform {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

struct Match {
    QString family;
    QString file;
};

Match MatchFont(const QString& name) {
    Match match{name, QString()};
    if (FcInit() == FcFalse) {
        return match;
    }
    Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>(name.toUtf8().constData())));
    if (!pattern) {
        return match;
    }
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern found(FcFontMatch(nullptr, pattern.get(), &result));
    if (!found || result != FcResultMatch) {
        return match;
    }
    FcChar8* family = nullptr;
    if (FcPatternGetString(found.get(), FC_FAMILY, 0, &family) == FcResultMatch) {
        match.family = QString::fromUtf8(reinterpret_cast<const char*>(family));
    }
    FcChar8* file = nullptr;
    if (FcPatternGetString(found.get(), FC_FILE, 0, &file) == FcResultMatch) {
        match.file = QString::fromUtf8(reinterpret_cast<const char*>(file));
    }
    return match;
}

Match CachedMatch(const QString& name) {
    static QMutex mutex;
    static QHash<QString, Match> cache;
    QMutexLocker lock(&mutex);
    auto it = cache.find(name);
    if (it == cache.end()) {
        it = cache.insert(name, MatchFont(name));
    }
    return it.value();
}

}  // namespace

QString ResolveFontFamily(const QString& name) {
    return CachedMatch(name).family;
}

QString ResolveFontFile(const QString& name) {
    return CachedMatch(name).file;
}

}  // namespace kavro::platform
