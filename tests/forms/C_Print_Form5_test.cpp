// The print base form: the guarded dispatch of its two report buttons, the Enter rule, the close
// and printer set-up handlers, its Preview operation, where it and its dialogs appear, and its
// texts in the library's three languages, each fitting its button.
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <stdexcept>
#include <vector>

#include "forms/C_Print_Form5.h"
#include "forms/U_Preview.h"
#include "platform/lang/lang_dispatcher.h"
#include "platform/report/report_fixture.h"
#include "platform/report/viewer/viewer.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edit.h"
#include "platform/ui/ui_test_support.h"
#include "session/U_Datamodule_Library.h"

namespace kavro::forms::test {
namespace {

using platform::Application;
using platform::TEdit;
using platform::TForm;

// A descendant as a report form is one: an edit box, and its own handlers bound to the two
// buttons, which record what they saw and may act while they run.
class ProbeForm : public TF_Print_Form5 {
  public:
    // The caption set here is the one the language tests expect a descendant to keep after the
    // dispatcher has applied its texts, while the base form takes the language's own caption. Both
    // edits sit below the tool strip, and the first is created before the second, so it comes
    // first in the focus chain that the Enter rule follows.
    explicit ProbeForm(QWidget* owner) : TF_Print_Form5(owner) {
        SetCaption(QStringLiteral("Probe"));
        first = new TEdit(this);
        first->setObjectName(QStringLiteral("first"));
        first->setGeometry(10, 50, 100, 20);
        second = new TEdit(this);
        second->setObjectName(QStringLiteral("second"));
        second->setGeometry(10, 80, 100, 20);
        // Recording the exit lets the focus test see that the edit's OnExit ran before the handler
        // added "preview" to the log.
        first->OnExit = [this](QObject*) { log.push_back("exit first"); };
        // These bindings replace whatever the base bound to the two buttons, so each click that
        // gets past the base's guard arrives here with the clicked button as sender.
        B_Visualiza->OnClick = [this](QObject* sender) { Run("preview", sender); };
        B_Imprime->OnClick = [this](QObject* sender) { Run("print", sender); };
    }

    // Records the call, samples the base's clicked flag from inside the handler, then runs the
    // pending action. The action is moved into a local first, so the callable stays alive while it
    // runs even if it clicks the buttons again or assigns a new action to `during`.
    void Run(const char* what, QObject* sender) {
        log.push_back(what);
        senders.push_back(sender);
        // The base raises its flag before calling the descendant's handler, so this reads true
        // while a click is being handled. The first test expects false again once the click has
        // returned.
        flagWhileRunning = BotaoClicado();
        if (during) {
            auto action = std::move(during);
            action();
        }
    }

    // Children of the form, so they are destroyed with it.
    TEdit* first = nullptr;
    TEdit* second = nullptr;
    // The order of exits and handler runs across one test, e.g. {"exit first", "preview"} when an
    // edited control loses the focus to a click.
    std::vector<std::string> log;
    std::vector<QObject*> senders;
    bool flagWhileRunning = false;
    std::function<void()> during;  // runs once inside the next handler
};

// The library's data module stands by, so forms bind to its language dispatcher.
class PrintFormFixture : public platform::test::UiTest {
  protected:
    // The data module is a global, created before any form so that forms created afterwards bind
    // to its language dispatcher. TearDown deletes it and sets it back to null, so no later test
    // sees a stale module.
    void SetUp() override {
        UiTest::SetUp();
        session::DataModule_Library =
            session::TDataModule_Library::Create(Application().Owner(), programDir_.path());
    }
    void TearDown() override {
        delete session::DataModule_Library;
        session::DataModule_Library = nullptr;
        UiTest::TearDown();
    }
    // Valid only between SetUp and TearDown, while the global module exists.
    platform::TsiLangDispatcher& Dispatcher() {
        return *session::DataModule_Library->siLangDispatcher_Main;
    }

    QTemporaryDir programDir_;
};

class PrintFormTest : public PrintFormFixture {
  protected:
    // Exceptions that reach the application are collected rather than shown, so tests can count
    // what got through and what was swallowed.
    void SetUp() override {
        PrintFormFixture::SetUp();
        Application().OnException = [this](QObject*, const std::exception& e) {
            errors_.push_back(e.what());
        };
        form_ = TForm::Create<ProbeForm>(Application().Owner());
    }
    void TearDown() override {
        // form_ is a QPointer: if the form was already destroyed, data() is null and the delete
        // does nothing.
        delete form_.data();
        PrintFormFixture::TearDown();
    }
    // Processing events lets activation and focus arrive before a test sets or checks the focus.
    void ShowActive() {
        form_->Show();
        form_->activateWindow();
        QApplication::processEvents();
    }

    QPointer<ProbeForm> form_;
    std::vector<std::string> errors_;
};

TEST_F(PrintFormTest, ClicksReachTheDescendantsHandlersWithTheClickedButton) {
    form_->B_Visualiza->click();
    form_->B_Imprime->click();
    EXPECT_EQ(form_->log, (std::vector<std::string>{"preview", "print"}));
    EXPECT_EQ(form_->senders, (std::vector<QObject*>{form_->B_Visualiza, form_->B_Imprime}));
    EXPECT_TRUE(form_->flagWhileRunning);
    EXPECT_FALSE(form_->BotaoClicado());
}

// Both nested clicks happen inside the preview handler. The log keeps only "preview", and nothing
// reaches OnException or any message box.
TEST_F(PrintFormTest, ClickWhileAHandlerRunsIsDroppedSilently) {
    // Both buttons are refused while either handler runs; nothing is shown.
    form_->during = [this] {
        form_->B_Visualiza->click();
        form_->B_Imprime->click();
    };
    form_->B_Visualiza->click();
    EXPECT_EQ(form_->log, (std::vector<std::string>{"preview"}));
    EXPECT_TRUE(errors_.empty());
    EXPECT_TRUE(Script().Boxes().empty());
    // Once the handler has returned, a click runs again.
    form_->B_Imprime->click();
    EXPECT_EQ(form_->log, (std::vector<std::string>{"preview", "print"}));
}

// Each pass must clear the flag. If it stayed set, the following B_Visualiza click would be
// dropped like a nested one, and log.back() would still read "print".
TEST_F(PrintFormTest, FlagIsResetWhenTheHandlerFails) {
    for (const bool silent : {false, true}) {
        // With `silent`, platform::Abort() runs before the throw. errors_ ends with a single
        // entry, so only the pass without it reaches the application's exception event.
        form_->during = [silent] {
            if (silent) {
                platform::Abort();
            }
            throw std::runtime_error("ORA-00942: table or view does not exist");
        };
        form_->B_Imprime->click();
        EXPECT_FALSE(form_->BotaoClicado());
        form_->B_Visualiza->click();
        EXPECT_EQ(form_->log.back(), "preview");
    }
    // The failure reached the application's exception event; the silent abort did not.
    EXPECT_EQ(errors_, (std::vector<std::string>{"ORA-00942: table or view does not exist"}));
}

// The base takes the focus away before dispatching: the edit's OnExit runs first, and the form is
// left with no active control.
TEST_F(PrintFormTest, EditedControlLosesTheFocusBeforeTheHandlerRuns) {
    ShowActive();
    form_->first->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(form_->first->hasFocus());
    form_->B_Visualiza->click();
    EXPECT_EQ(form_->log, (std::vector<std::string>{"exit first", "preview"}));
    EXPECT_EQ(form_->ActiveControl(), nullptr);
}

TEST_F(PrintFormTest, EnterMovesToTheNextControlWithoutTypingIt) {
    ShowActive();
    form_->first->setFocus();
    form_->first->SetText(QStringLiteral("12"));
    // The form's key preview handles Return: the focus moves to `second`, and the edit's text is
    // unchanged.
    QTest::keyClick(form_->first, Qt::Key_Return);
    EXPECT_TRUE(form_->second->hasFocus());
    EXPECT_EQ(form_->first->Text(), QStringLiteral("12"));
}

// A multi-line editor is exempt from the Enter rule: Return stays in the memo as a line break.
TEST_F(PrintFormTest, EnterInAMemoIsANewLine) {
    auto* memo = new QPlainTextEdit(form_);
    memo->setGeometry(120, 50, 100, 60);
    ShowActive();
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("a"));
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_TRUE(memo->hasFocus());
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("a\n"));
}

// Three columns, starting at (1, 1): Return moves to column 2, then wraps to column 0. Editing is
// switched off, so the test sees only the move.
TEST_F(PrintFormTest, EnterInADataGridSelectsTheNextColumnWrapping) {
    QStandardItemModel model(2, 3);
    auto* grid = new QTableView(form_);
    grid->setModel(&model);
    grid->setGeometry(120, 50, 300, 100);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ShowActive();
    grid->setFocus();
    grid->setCurrentIndex(model.index(1, 1));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex().column(), 2);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex().column(), 0);
    EXPECT_TRUE(grid->hasFocus());
    // Deleted here because `model` is a local that ends with the test, while the grid's parent
    // form lives on until TearDown.
    delete grid;
}

// B_Sair and ToolButton6Click each hide the form; it is shown again in between, so the second call
// is checked on its own.
TEST_F(PrintFormTest, SairAndToolButton6CloseTheForm) {
    ShowActive();
    form_->B_Sair->click();
    EXPECT_FALSE(form_->isVisible());
    ShowActive();
    form_->ToolButton6Click(form_);
    EXPECT_FALSE(form_->isVisible());
}

TEST_F(PrintFormTest, FormIsCentredOnTheScreen) {
    ShowActive();
    const QPoint offset =
        form_->frameGeometry().center() - form_->screen()->availableGeometry().center();
    // A 2-pixel tolerance allows for rounding when the frame is centred.
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
}

// The script intercepts the modal print dialog. It checks that the dialog is transient for the
// form and centred on it, then closes it so that B_ConfiguraClick can return. `shown` proves the
// dialog appeared at all.
TEST_F(PrintFormTest, ConfiguraShowsThePrintDialogOverTheForm) {
    ShowActive();
    bool shown = false;
    Script().ExpectModal(QStringLiteral("PrintDialog"), [&](QWidget& dialog) {
        shown = true;
        ASSERT_NE(dialog.windowHandle(), nullptr);
        EXPECT_EQ(dialog.windowHandle()->transientParent(), form_->windowHandle());
        const QPoint offset = dialog.frameGeometry().center() - form_->frameGeometry().center();
        EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
        dialog.close();
    });
    form_->B_ConfiguraClick(form_);
    EXPECT_TRUE(shown);
}

// Preview must make the global F_Preview, owned by the application's owner object, show the given
// report maximised over the form, and on return only release the window. It must be freed later,
// by the deferred deletes, not inside its own modal run.
TEST_F(PrintFormTest, PreviewShowsTheReportInAnApplicationWindowAndReleasesIt) {
    platform::test::ShippingShape shape;
    shape.AddRows(3, 2);
    ShowActive();
    QPointer<TF_Preview> shown;
    Script().ExpectModal(QStringLiteral("F_Preview"), [&](QWidget& window) {
        shown = qobject_cast<TF_Preview*>(&window);
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(F_Preview, shown);
        EXPECT_EQ(shown->parent(), Application().Owner());
        EXPECT_EQ(shown->ppViewer1->Report(), &shape.report);
        EXPECT_EQ(shown->windowHandle()->transientParent(), form_->windowHandle());
        EXPECT_TRUE(shown->isMaximized());
        window.close();
    });
    form_->Preview(form_, &shape.report);
    ASSERT_FALSE(shown.isNull());  // released, not freed inside its own run
    platform::test::RunDeferredDeletes();
    EXPECT_TRUE(shown.isNull());
    EXPECT_TRUE(F_Preview.isNull());
}

// The fixture's script is removed, and a throwing one lives only inside the block. The failure
// escapes Preview as std::runtime_error. The preview window was created but never shown, and it
// must still be released and freed by the deferred deletes.
TEST_F(PrintFormTest, PreviewReleasesItsWindowWhenExecuteFails) {
    platform::test::ShippingShape shape;
    ShowActive();
    // A script that throws on any window: the preview's modal run fails as it starts.
    Application().RemoveScript(&Script());
    {
        platform::TDialogScript failing(
            [](const QString& failure) { throw std::runtime_error(failure.toStdString()); });
        EXPECT_THROW(form_->Preview(form_, &shape.report), std::runtime_error);
    }
    // Reinstalled so the fixture's own script handles the rest of the test.
    Application().InstallScript(&Script());
    QPointer<TF_Preview> made = F_Preview;
    ASSERT_FALSE(made.isNull());
    EXPECT_FALSE(made->isVisible());
    platform::test::RunDeferredDeletes();
    EXPECT_TRUE(made.isNull());
}

// One language's expected texts. Captions keep the '&' mnemonic marker. `caption` is the base
// form's window title, which a descendant does not take.
struct LanguageCase {
    int language;
    const char* visualiza;
    const char* imprime;
    const char* sair;
    const char* visualizaHint;
    const char* imprimeHint;
    const char* envia;
    const char* enviaHint;
    const char* sairHint;
    const char* caption;
};

// Derives from the plain fixture: no probe form is made and no exception collector is installed.
class PrintFormLanguageTest : public PrintFormFixture,
                              public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(PrintFormLanguageTest, ToolBarFollowsTheLibrarysLanguage) {
    const LanguageCase& c = GetParam();
    // The language is chosen before any form exists, so each form takes its texts as it is
    // created.
    Dispatcher().SetActiveLanguage(c.language);
    // Both forms are created in the same language. The loop checks that the descendant's own
    // handlers do not change the strip's texts.
    std::unique_ptr<TF_Print_Form5> base(TForm::Create<TF_Print_Form5>(Application().Owner()));
    std::unique_ptr<ProbeForm> derived(TForm::Create<ProbeForm>(Application().Owner()));
    for (TF_Print_Form5* form : {base.get(), static_cast<TF_Print_Form5*>(derived.get())}) {
        EXPECT_EQ(form->B_Visualiza->Caption(), QString::fromUtf8(c.visualiza));
        EXPECT_EQ(form->B_Imprime->Caption(), QString::fromUtf8(c.imprime));
        EXPECT_EQ(form->B_Sair->Caption(), QString::fromUtf8(c.sair));
        EXPECT_EQ(form->B_Envia->Caption(), QString::fromUtf8(c.envia));
        EXPECT_EQ(form->B_Visualiza->Hint(), QString::fromUtf8(c.visualizaHint));
        EXPECT_EQ(form->B_Imprime->Hint(), QString::fromUtf8(c.imprimeHint));
        EXPECT_EQ(form->B_Envia->Hint(), QString::fromUtf8(c.enviaHint));
        EXPECT_EQ(form->B_Sair->Hint(), QString::fromUtf8(c.sairHint));
    }
    // The caption entry is the base class's own: a descendant keeps its caption.
    EXPECT_EQ(base->Caption(), QString::fromUtf8(c.caption));
    EXPECT_EQ(derived->Caption(), QStringLiteral("Probe"));
}

// B_Exportar and B_Envia are made visible so that all five buttons are laid out and drawn.
// TextShowMnemonic measures the caption without counting its '&'. The caption rectangle must hold
// both that width and a full line height, and the glyph must end above it.
TEST_P(PrintFormLanguageTest, EveryCaptionOfTheStripFitsItsButton) {
    Dispatcher().SetActiveLanguage(GetParam().language);
    std::unique_ptr<TF_Print_Form5> form(TForm::Create<TF_Print_Form5>(Application().Owner()));
    form->B_Exportar->setVisible(true);
    form->B_Envia->setVisible(true);
    platform::test::ShowActive(*form);
    for (platform::TSpeedButton* button :
         {form->B_Visualiza, form->B_Imprime, form->B_Exportar, form->B_Envia, form->B_Sair}) {
        SCOPED_TRACE(button->Caption().toStdString());
        const QFont font = button->CaptionFont();
        const QFontMetrics metrics(font);
        const QSize needed = metrics.size(Qt::TextShowMnemonic, button->Caption());
        const QRect caption = button->CaptionRect();
        const QRect glyph = button->GlyphRect();
        EXPECT_TRUE(button->rect().contains(caption));
        EXPECT_TRUE(button->rect().contains(glyph));
        EXPECT_LT(glyph.bottom(), caption.top());  // the glyph above, not over the caption
        EXPECT_LE(needed.width(), caption.width());
        EXPECT_LE(metrics.height(), caption.height());
        EXPECT_TRUE(font.bold());
        EXPECT_GE(QFontInfo(font).pixelSize(), 8);  // still readable

        // Drawn there: ink in the caption's rectangle, none outside the glyph and the caption.
        const QImage drawn = button->grab().toImage();
        // The top-left pixel is taken as background, and any other colour counts as ink. Ink may
        // fall within one pixel of the caption or glyph rectangles, to allow for antialiasing.
        // `inked` needs at least one ink pixel inside the caption itself, so a caption drawn empty
        // fails.
        const QRgb background = drawn.pixel(0, 0);
        bool inked = false;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                if (drawn.pixel(x, y) == background) {
                    continue;
                }
                const QPoint at(x, y);
                inked = inked || caption.contains(at);
                ASSERT_TRUE(caption.adjusted(-1, -1, 1, 1).contains(at) ||
                            glyph.adjusted(-1, -1, 1, 1).contains(at))
                    << "ink at " << x << "," << y;
            }
        }
        EXPECT_TRUE(inked);
    }
}

// The form exists before the language changes, so the test shows that an open form follows the
// dispatcher's switch.
TEST_P(PrintFormLanguageTest, OpenFormSwitchesWithTheDispatcher) {
    std::unique_ptr<TF_Print_Form5> form(TForm::Create<TF_Print_Form5>(Application().Owner()));
    const LanguageCase& c = GetParam();
    Dispatcher().SetActiveLanguage(c.language);
    EXPECT_EQ(form->B_Sair->Caption(), QString::fromUtf8(c.sair));
    EXPECT_EQ(form->Caption(), QString::fromUtf8(c.caption));
}

// Language codes 1, 2 and 3, each with every text the strip shows.
INSTANTIATE_TEST_SUITE_P(
    Languages, PrintFormLanguageTest,
    ::testing::Values(LanguageCase{1, "&Visualiza", "&Imprime", "&Sair",
                                   "Exibir o relatório em vídeo", "Imprimir o relatório", "&Envia",
                                   "Enviar E-mail", "Fechar a janela", "Relatorio"},
                      LanguageCase{2, "&Ver", "&Imprime", "&Salir", "Vea el informe en video",
                                   "Imprimir el informe", "&Envia", "Enviar correo",
                                   "Cierre la ventana", "Reporte"},
                      LanguageCase{3, "&View", "&Print", "E&xit", "View the report on video",
                                   "Print the report", "&Send", "Send E-mail", "Close the window",
                                   "Report"}));

}  // namespace
}  // namespace kavro::forms::test
