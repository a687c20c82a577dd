// A translation component: the texts of named properties of its owner's components in each
// language. Switching the language writes the texts of that language into the widgets.
//
// An entry is "Component.Property" (for example "B_Sair.Caption"). The component is found by
// object name among the owner's descendants; an entry whose component is the owner's class name
// (without namespace) applies to the owner itself, so a descendant class keeps its own caption.
// The property is a Qt property of the component (Caption, Hint, Text).
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <vector>

namespace kavro::platform {

class TsiLangDispatcher;

class TsiLang : public QObject {
    Q_OBJECT

  public:
    explicit TsiLang(QObject* owner);
    ~TsiLang() override;

    QStringList LanguageNames() const { return names_; }
    void SetLanguageNames(const QStringList& names) { names_ = names; }

    // Texts of one entry, by language (the first is language 1). A null QString or a missing slot
    // means "no text in that language": the widget keeps what it shows. Throws
    // std::invalid_argument for an entry that is not Component.Property.
    void AddTexts(const QString& entry, const QStringList& texts);

    // 1-based; 1 at creation (the texts the owner was built with). Setting it applies the texts
    // of that language; a number without texts changes nothing on screen.
    int ActiveLanguage() const { return active_; }
    void SetActiveLanguage(int language);

    // Binds to a dispatcher and takes its language at once; nullptr unbinds.
    void SetDispatcher(TsiLangDispatcher* dispatcher);
    TsiLangDispatcher* Dispatcher() const { return dispatcher_; }

  private:
    struct Entry {
        QString component;
        QByteArray property;
        QStringList texts;
    };
    QObject* Target(const QString& component) const;
    void Apply(const Entry& entry, int language) const;

    QStringList names_;
    std::vector<Entry> entries_;
    int active_ = 1;
    QPointer<TsiLangDispatcher> dispatcher_;
};

}  // namespace kavro::platform
