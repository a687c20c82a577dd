#include "platform/lang/lang_dispatcher.h"

#include "platform/lang/si_lang.h"

namespace kavro::platform {

TsiLangDispatcher::TsiLangDispatcher(QObject* owner) : QObject(owner) {}

void TsiLangDispatcher::SetLanguageNames(const QStringList& names) {
    names_ = names;
}

QString TsiLangDispatcher::LanguageName() const {
    return active_ >= 1 && active_ <= names_.size() ? names_.at(active_ - 1) : QString();
}

void TsiLangDispatcher::SetActiveLanguage(int language) {
    if (language == active_) {
        return;
    }
    active_ = language;
    bound_.removeAll(nullptr);
    // A copy: a component's switch may not change the list under the loop.
    const QList<QPointer<TsiLang>> components = bound_;
    for (const QPointer<TsiLang>& component : components) {
        if (component) {
            component->SetActiveLanguage(language);
        }
    }
}

void TsiLangDispatcher::Bind(TsiLang* component) {
    if (component != nullptr && !bound_.contains(component)) {
        bound_.append(component);
    }
}

void TsiLangDispatcher::Unbind(TsiLang* component) {
    bound_.removeAll(component);
}

}  // namespace kavro::platform
