/*
 * Keeps Component.Property entries, each with one text per language, and when the active language
 * changes writes that language's texts into the owner or its named descendants through Qt's
 * property system. A dispatcher, once set, is told of the binding and its language is taken at
 * once. Replacing the dispatcher, clearing it, or destroying this component unbinds from the one
 * bound before.
 */
#include "platform/lang/si_lang.h"

#include <QDebug>
#include <QMetaObject>
#include <QVariant>
#include <stdexcept>

#include "platform/lang/lang_dispatcher.h"

namespace kavro::platform {

namespace {

// Drops namespace qualifiers: section(':', -1) turns "kavro::platform::TForm1" into "TForm1", and
// a name with no colon comes back whole.
QString UnqualifiedClassName(const QObject& object) {
    return QString::fromLatin1(object.metaObject()->className()).section(u':', -1);
}

}  // namespace

TsiLang::TsiLang(QObject* owner) : QObject(owner) {}

TsiLang::~TsiLang() {
    // dispatcher_ is a QPointer, so it reads null when the dispatcher was destroyed first and no
    // unbind is attempted.
    if (dispatcher_) {
        dispatcher_->Unbind(this);
    }
}

void TsiLang::AddTexts(const QString& entry, const QStringList& texts) {
    // The last dot splits, so "Panel.B_Sair.Caption" gives component "Panel.B_Sair" and property
    // "Caption"; no dot (-1), a leading dot (0) or a trailing dot leaves one side empty and is
    // rejected.
    const qsizetype dot = entry.lastIndexOf(u'.');
    if (dot <= 0 || dot == entry.size() - 1) {
        throw std::invalid_argument("Translation entry \"" + entry.toStdString() +
                                    "\" is not Component.Property");
    }
    // Adding texts writes nothing yet; they reach the widgets at the next change to a different
    // language.
    entries_.push_back(Entry{entry.left(dot), entry.mid(dot + 1).toLatin1(), texts});
}

void TsiLang::SetActiveLanguage(int language) {
    // Setting the same number again does not reapply, so entries added since the last switch stay
    // unwritten.
    if (language == active_) {
        return;
    }
    active_ = language;
    for (const Entry& entry : entries_) {
        Apply(entry, language);
    }
}

void TsiLang::SetDispatcher(TsiLangDispatcher* dispatcher) {
    if (dispatcher_ == dispatcher) {
        return;
    }
    if (dispatcher_) {
        dispatcher_->Unbind(this);
    }
    dispatcher_ = dispatcher;
    if (dispatcher_) {
        dispatcher_->Bind(this);
        // Applies the new dispatcher's language right after binding; if it equals active_, nothing
        // is rewritten.
        SetActiveLanguage(dispatcher_->ActiveLanguage());
    }
}

QObject* TsiLang::Target(const QString& component) const {
    QObject* owner = parent();
    if (owner == nullptr) {
        return nullptr;
    }
    // The owner's own class name is checked before any child, so such an entry never reaches a
    // child of that object name.
    if (component == UnqualifiedClassName(*owner)) {
        return owner;
    }
    return owner->findChild<QObject*>(component);
}

void TsiLang::Apply(const Entry& entry, int language) const {
    // 1-based: language 2 reads texts[1]; a language beyond the list, or 0, leaves the widget as
    // it is.
    if (language < 1 || language > entry.texts.size()) {
        return;
    }
    const QString& text = entry.texts.at(language - 1);
    // Only a null string means no text; an empty but non-null string is written and blanks the
    // widget.
    if (text.isNull()) {
        return;
    }
    QObject* target = Target(entry.component);
    if (target == nullptr) {
        return;  // an entry for another class, or a component this owner does not have
    }
    // setProperty on an undeclared name would add a dynamic property silently, so a missing
    // property is reported and skipped instead.
    if (target->metaObject()->indexOfProperty(entry.property.constData()) < 0) {
        qWarning("Translation entry %s.%s: %s has no such property", qPrintable(entry.component),
                 entry.property.constData(), target->metaObject()->className());
        return;
    }
    target->setProperty(entry.property.constData(), text);
}

}  // namespace kavro::platform
