#include "platform/lang/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace kavro::platform {

namespace {

// Qt's translation file of a session language; empty for English.
QString TranslationOf(int sessionLanguage) {
    switch (sessionLanguage) {
        case 2:
            return QStringLiteral("qtbase_es");
        case 3:
            return QString();
        default:
            return QStringLiteral("qtbase_pt_BR");
    }
}

// The translation installed last; the application object owns it, so it goes with it.
QPointer<QTranslator>& Installed() {
    static QPointer<QTranslator> installed;
    return installed;
}

}  // namespace

QString UseQtTranslations(int sessionLanguage) {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) {
        return QString();
    }
    if (QTranslator* previous = Installed().data()) {
        QCoreApplication::removeTranslator(previous);
        delete previous;
    }
    const QString name = TranslationOf(sessionLanguage);
    if (name.isEmpty()) {
        return QString();
    }
    auto* translator = new QTranslator(application);
    if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return QString();
    }
    QCoreApplication::installTranslator(translator);
    Installed() = translator;
    return name;
}

}  // namespace kavro::platform
