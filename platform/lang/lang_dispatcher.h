// The language dispatcher: the one active language of the library, which every bound translation
// component follows.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

namespace kavro::platform {

class TsiLang;

class TsiLangDispatcher : public QObject {
    Q_OBJECT

  public:
    explicit TsiLangDispatcher(QObject* owner = nullptr);

    // The languages by number (1 is the first). Starts with none.
    QStringList LanguageNames() const { return names_; }
    void SetLanguageNames(const QStringList& names);
    int NumberOfLanguages() const { return static_cast<int>(names_.size()); }

    // 1-based; 1 at creation. Setting the number it already has does nothing; any other number
    // (also one outside 1..NumberOfLanguages, passed on unchecked) switches every bound component.
    int ActiveLanguage() const { return active_; }
    void SetActiveLanguage(int language);
    // The name at the active number; empty when the number names no language.
    QString LanguageName() const;

    // Called by TsiLang::SetDispatcher.
    void Bind(TsiLang* component);
    void Unbind(TsiLang* component);

  private:
    QStringList names_;
    int active_ = 1;
    QList<QPointer<TsiLang>> bound_;
};

}  // namespace kavro::platform
