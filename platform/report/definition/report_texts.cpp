#include "platform/report/definition/report_texts.h"

namespace kavro::platform {

namespace {

// One text in the three languages, in the order of TppLanguage.
struct Texts {
    const char16_t* english;
    const char16_t* portuguese;
    const char16_t* spanish;

    QString In(TppLanguage language) const {
        switch (language) {
            case TppLanguage::English:
                return QString::fromUtf16(english);
            case TppLanguage::Portuguese:
                return QString::fromUtf16(portuguese);
            case TppLanguage::Spanish:
                return QString::fromUtf16(spanish);
        }
        return QString::fromUtf16(english);
    }
};

constexpr Texts kAccessingData{u"Accessing data...", u"Acessando dados...",
                               u"Accediendo a los datos..."};
constexpr Texts kCalculatingPage{u"Calculating page %1", u"Calculando página %1",
                                 u"Calculando página %1"};
constexpr Texts kPrintingPage{u"Printing page %1 of %2", u"Imprimindo página %1 de %2",
                              u"Imprimiendo página %1 de %2"};
constexpr Texts kPageOf{u"Page %1 of %2", u"Página %1 de %2", u"Página %1 de %2"};

}  // namespace

TppLanguage LanguageOfSession(int number) {
    switch (number) {
        case 2:
            return TppLanguage::Spanish;
        case 3:
            return TppLanguage::English;
        default:
            return TppLanguage::Portuguese;
    }
}

QString AccessingDataText(TppLanguage language) {
    return kAccessingData.In(language);
}

QString CalculatingPageText(TppLanguage language, int page) {
    return kCalculatingPage.In(language).arg(page);
}

QString PrintingPageText(TppLanguage language, int page, int count) {
    return kPrintingPage.In(language).arg(page).arg(count);
}

QString PageOfText(TppLanguage language, int page, int count) {
    return kPageOf.In(language).arg(page).arg(count);
}

}  // namespace kavro::platform
