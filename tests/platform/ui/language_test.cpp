// The language dispatcher and the translation component of a form.
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "platform/lang/lang_dispatcher.h"
#include "platform/lang/qt_translations.h"
#include "platform/lang/si_lang.h"
#include "platform/ui/buttons.h"
#include "platform/ui/form.h"
#include "ui_test_support.h"

namespace kavro::platform::test {

// A printable form with translated tool-bar buttons, as the print base form has.
class TF_Print_Test : public TForm {
    Q_OBJECT
  public:
    // Builds one button and a TsiLang owned by the form, whose entries are keyed
    // "Component.Property" and list one text per language in the order of the dispatcher's names,
    // so the first text is language 1 (Portuguese) and the third is language 3 (English).
    explicit TF_Print_Test(QWidget* owner) : TForm(owner) {
        SetCaption(QStringLiteral("Relatorio"));
        auto* layout = new QVBoxLayout(this);
        sair = new TSpeedButton(this);
        sair->setObjectName(QStringLiteral("B_Sair"));
        sair->SetCaption(QStringLiteral("&Sair"));
        sair->SetHint(QStringLiteral("Fechar a janela"));
        layout->addWidget(sair);
        lang = new TsiLang(this);
        lang->SetLanguageNames({"Portuguese", "Spanish", "English"});
        // The form's own entry is keyed by this class's name; SwitchingChangesEveryBoundForm shows
        // that a descendant with another class name is left out of this entry.
        lang->AddTexts(QStringLiteral("TF_Print_Test.Caption"), {"Relatorio", "Reporte", "Report"});
        lang->AddTexts(QStringLiteral("B_Sair.Caption"), {"&Sair", "&Salir", "E&xit"});
        // No Spanish hint: that language keeps the one shown.
        lang->AddTexts(QStringLiteral("B_Sair.Hint"),
                       {"Fechar a janela", QString(), "Close the window"});
    }
    // Public so the tests can read the button's texts and the component's language directly.
    TSpeedButton* sair;
    TsiLang* lang;
};

// A descendant that inherits the button and its texts but sets a caption of its own after the base
// constructor has set one.
class TF_Report_Test : public TF_Print_Test {
    Q_OBJECT
  public:
    explicit TF_Report_Test(QWidget* owner) : TF_Print_Test(owner) {
        SetCaption(QStringLiteral("Shipping Details"));
    }
};

namespace {

// Holds the one dispatcher that every form made through BoundForm in a test is bound to; its three
// names match the three texts of each form entry.
class Languages : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        dispatcher_.SetLanguageNames({"Portuguese", "Spanish", "English"});
    }
    // Creates the form with the application's owner as parent but returns it in a unique_ptr, so
    // the test decides when it is freed, then binds its component to the dispatcher;
    // AFormBoundLaterStartsInTheDispatchersLanguage shows that binding applies the dispatcher's
    // current language at once.
    template <class T>
    std::unique_ptr<T> BoundForm() {
        std::unique_ptr<T> form(TForm::Create<T>(Application().Owner()));
        form->lang->SetDispatcher(&dispatcher_);
        return form;
    }
    // The forms live in the tests' locals and are freed before the fixture, so the dispatcher
    // outlives every form bound to it.
    TsiLangDispatcher dispatcher_;
};

TEST_F(Languages, ADispatcherStartsWithTheFirstLanguage) {
    // Languages are numbered from 1, so a new dispatcher is on the first name.
    EXPECT_EQ(dispatcher_.ActiveLanguage(), 1);
    EXPECT_EQ(dispatcher_.LanguageName(), QStringLiteral("Portuguese"));
    EXPECT_EQ(dispatcher_.NumberOfLanguages(), 3);
}

TEST_F(Languages, SwitchingChangesEveryBoundForm) {
    auto print = BoundForm<TF_Print_Test>();
    auto report = BoundForm<TF_Report_Test>();
    dispatcher_.SetActiveLanguage(3);

    EXPECT_EQ(dispatcher_.LanguageName(), QStringLiteral("English"));
    // Both forms are cast to the base type so one loop over a single initializer list checks both.
    for (TF_Print_Test* form : {print.get(), static_cast<TF_Print_Test*>(report.get())}) {
        EXPECT_EQ(form->sair->Caption(), QStringLiteral("E&xit"));
        EXPECT_EQ(form->sair->Hint(), QStringLiteral("Close the window"));
        EXPECT_EQ(form->lang->ActiveLanguage(), 3);
    }
    // The caption entry is keyed by the class: a descendant keeps its own.
    EXPECT_EQ(print->Caption(), QStringLiteral("Report"));
    // The descendant's caption stays "Shipping Details" because the caption entry names
    // TF_Print_Test.
    EXPECT_EQ(report->Caption(), QStringLiteral("Shipping Details"));
}

TEST_F(Languages, AFormBoundLaterStartsInTheDispatchersLanguage) {
    dispatcher_.SetActiveLanguage(2);
    auto form = BoundForm<TF_Print_Test>();
    EXPECT_EQ(form->sair->Caption(), QStringLiteral("&Salir"));
    EXPECT_EQ(form->Caption(), QStringLiteral("Reporte"));
    EXPECT_EQ(form->sair->Hint(), QStringLiteral("Fechar a janela")) << "no Spanish hint";
}

TEST_F(Languages, SettingTheSameNumberDoesNothing) {
    auto form = BoundForm<TF_Print_Test>();
    // After this call the dispatcher's number is 2; the caption set by the program below must
    // survive a second request for 2.
    dispatcher_.SetActiveLanguage(2);
    form->sair->SetCaption(QStringLiteral("changed by the program"));
    dispatcher_.SetActiveLanguage(2);
    EXPECT_EQ(form->sair->Caption(), QStringLiteral("changed by the program"));

    // Nor does it reach a component switched on its own since.
    form->lang->SetActiveLanguage(3);
    // The dispatcher is still at 2, so this request changes nothing, even though the form's
    // component is now at 3 and would otherwise be brought back to 2.
    dispatcher_.SetActiveLanguage(2);
    EXPECT_EQ(form->lang->ActiveLanguage(), 3);
    EXPECT_EQ(form->sair->Caption(), QStringLiteral("E&xit"));
}

TEST_F(Languages, ANumberWithoutLanguageIsPassedOnAndKeepsTheTexts) {
    auto form = BoundForm<TF_Print_Test>();
    dispatcher_.SetActiveLanguage(3);
    // 7 is past the three names: the number is still stored and passed to the bound component, the
    // name is empty, and the English texts stay on screen.
    dispatcher_.SetActiveLanguage(7);
    EXPECT_EQ(dispatcher_.ActiveLanguage(), 7);
    EXPECT_EQ(form->lang->ActiveLanguage(), 7);
    EXPECT_EQ(dispatcher_.LanguageName(), QString());
    EXPECT_EQ(form->sair->Caption(), QStringLiteral("E&xit"));

    // Going back to a known number restores every text, the form's caption included.
    dispatcher_.SetActiveLanguage(1);
    EXPECT_EQ(form->sair->Caption(), QStringLiteral("&Sair"));
    EXPECT_EQ(form->Caption(), QStringLiteral("Relatorio"));
}

TEST_F(Languages, AFreedFormIsNoLongerSwitched) {
    auto kept = BoundForm<TF_Print_Test>();
    // A second form is bound and freed at once; the switch below must reach only the kept form.
    BoundForm<TF_Print_Test>().reset();
    dispatcher_.SetActiveLanguage(2);
    EXPECT_EQ(kept->sair->Caption(), QStringLiteral("&Salir"));
}

TEST(QtTranslations, ThePlatformsButtonsSpeakTheSessionsLanguage) {
    // Each case names the language number, the translator that UseQtTranslations reports as
    // installed, and the button texts a QMessageBox then shows.
    const struct {
        int language;
        const char* installed;
        const char* yes;
        const char* cancel;
    } cases[] = {
        {2, "qtbase_es", "&Sí", "Cancelar"},
        {3, "", "&Yes", "Cancel"},
        {1, "qtbase_pt_BR", "&Sim", "Cancelar"},
        {7, "qtbase_pt_BR", "&Sim", "Cancelar"},  // no such language: the library's own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(UseQtTranslations(c.language), QString::fromUtf8(c.installed));
        // The box is built after the translator is installed, so its standard buttons take the
        // texts of the current language.
        QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"),
                        QMessageBox::Yes | QMessageBox::Cancel);
        EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QString::fromUtf8(c.yes));
        EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QString::fromUtf8(c.cancel));
    }
    UseQtTranslations(3);  // the other tests read English
}

TEST(TranslationEntries, AnEntryMustNameComponentAndProperty) {
    QObject owner;
    TsiLang lang(&owner);
    // An entry without a dot, with nothing before the dot, or with nothing after it is rejected
    // with std::invalid_argument.
    for (const char* entry : {"Caption", ".Caption", "B_Sair."}) {
        EXPECT_THROW(lang.AddTexts(QString::fromLatin1(entry), {"x"}), std::invalid_argument)
            << entry;
    }
}

}  // namespace
}  // namespace kavro::platform::test

#include "language_test.moc"
