#include "platform/lang/localizer.h"

#include <algorithm>

namespace kavro::platform {

namespace {

// The localizer the kit reads its texts from; the last one activated.
TcxLocalizer* activeLocalizer = nullptr;

}  // namespace

TcxLocalizer::TcxLocalizer(QObject* owner) : QObject(owner) {}

TcxLocalizer::~TcxLocalizer() {
    SetActive(false);
}

void TcxLocalizer::LoadFromFile(const QString& path) {
    TLocalizerFile loaded = ReadLocalizerFile(path);
    file_ = std::move(loaded);
    fileName_ = path;
    locale_ = 0;
}

QStringList TcxLocalizer::Languages() const {
    QStringList names;
    for (const TLocalizerLanguage& language : file_.languages) {
        names.append(language.name);
    }
    return names;
}

void TcxLocalizer::SetLocale(int index) {
    const int count = static_cast<int>(file_.languages.size());
    locale_ = count == 0 ? -1 : std::clamp(index, 0, count - 1);
}

void TcxLocalizer::SetActive(bool active) {
    active_ = active;
    if (active) {
        if (activeLocalizer != nullptr && activeLocalizer != this) {
            activeLocalizer->active_ = false;  // the kit has one localizer at a time
        }
        activeLocalizer = this;
    } else if (activeLocalizer == this) {
        activeLocalizer = nullptr;
    }
}

QString TcxLocalizer::Translate(const QString& key, const QString& fallback) const {
    if (!active_ || locale_ < 0) {
        return fallback;
    }
    const auto& texts = file_.languages.at(static_cast<size_t>(locale_)).texts;
    const auto found = texts.constFind(key);
    return found == texts.cend() ? fallback : found.value();
}

QString cxGetResourceString(const QString& key, const QString& fallback) {
    return activeLocalizer != nullptr ? activeLocalizer->Translate(key, fallback) : fallback;
}

}  // namespace kavro::platform
