// Controls on forms: click slots that a base form wraps and a descendant rebinds, key preview,
// and the exit handling that taking the focus away runs.
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>

#include "platform/ui/buttons.h"
#include "platform/ui/edit.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"
#include "ui_test_support.h"

namespace kavro::platform::test {
namespace {

// A base form that, once created, runs whatever handler is bound to its button under a guard
// against a second click, the way the print base form guards its report commands.
class GuardedForm : public TForm {
  public:
    // The button's first handler only counts its runs. If the descendant's rebinding failed to
    // take effect, baseHandlerRuns would rise.
    explicit GuardedForm(QWidget* owner) : TForm(owner) {
        auto* layout = new QVBoxLayout(this);
        field = new TEdit(this);
        field->setObjectName(QStringLiteral("edField"));
        // Counts each time the focus leaves the field, so a test can see that exit handling ran
        // and when.
        field->OnExit = [this](QObject*) { ++fieldExits; };
        layout->addWidget(field);
        view = new TSpeedButton(this);
        view->setObjectName(QStringLiteral("B_Visualiza"));
        view->SetCaption(QStringLiteral("&Visualiza"));
        layout->addWidget(view);
        view->OnClick = [this](QObject*) { ++baseHandlerRuns; };
    }
    // FormCreate runs after every constructor, including the descendant's. The handler saved here
    // is therefore the one ReportForm bound, which is why baseHandlerRuns stays 0 while runs
    // reaches 1.
    void FormCreate(QObject* sender) override {
        TForm::FormCreate(sender);
        saved_ = view->OnClick;
        view->OnClick = [this](QObject* clicked) {
            // Clearing the active control first takes the focus from the field, so its exit
            // handling runs before the wrapped handler (exitsBeforeRun is 1).
            SetActiveControl(nullptr);
            // A click that arrives while the handler runs ends in Abort. The application drops
            // that silently, so there is neither a second run nor a call to OnException.
            if (busy) {
                Abort();
            }
            busy = true;
            // busy is cleared on both paths. If the catch were missing, a failing handler would
            // leave busy true and every later click would abort.
            try {
                saved_(clicked);
            } catch (...) {
                busy = false;
                throw;
            }
            busy = false;
        };
    }

    TEdit* field;
    TSpeedButton* view;
    bool busy = false;
    int baseHandlerRuns = 0;
    int fieldExits = 0;

  private:
    // Holds the handler bound before FormCreate; only the wrapper calls it.
    TNotifyEvent saved_;
};

// Records what the wrapper passed to its handler and the guard state at that moment. Setting
// clickAgain or fail makes the handler click again mid-run or throw.
class ReportForm : public GuardedForm {
  public:
    explicit ReportForm(QWidget* owner) : GuardedForm(owner) {
        // Bound in the constructor, so it replaces the base's counting handler before FormCreate
        // wraps it.
        view->OnClick = [this](QObject* sender) {
            ++runs;
            lastSender = sender;
            busyWhileRunning = busy;
            exitsBeforeRun = fieldExits;
            if (clickAgain) {
                view->click();  // a second click processed while this one runs
            }
            if (fail) {
                throw std::runtime_error("Nenhum registro encontrado");
            }
        };
    }

    int runs = 0;
    QObject* lastSender = nullptr;
    bool busyWhileRunning = false;
    // -1 means the handler never ran.
    int exitsBeforeRun = -1;
    bool clickAgain = false;
    bool fail = false;
};

using ClickSlots = UiTest;

TEST_F(ClickSlots, TheBaseWrapsTheDescendantsHandlerAndRunsItUnderItsGuard) {
    // The form is made through TForm::Create. The expectations below show that this runs
    // FormCreate, so the guarding wrapper is in place.
    std::unique_ptr<ReportForm> form(TForm::Create<ReportForm>(Application().Owner()));
    ShowActive(*form);
    form->field->setFocus();
    ASSERT_TRUE(form->field->hasFocus());

    // A real mouse click, rather than click(), lets the field's focus handling take part, as it
    // would for a user.
    QTest::mouseClick(form->view, Qt::LeftButton);

    EXPECT_EQ(form->runs, 1);
    EXPECT_EQ(form->baseHandlerRuns, 0);
    EXPECT_EQ(form->lastSender, form->view);
    EXPECT_TRUE(form->busyWhileRunning);
    EXPECT_FALSE(form->busy);
    EXPECT_EQ(form->exitsBeforeRun, 1) << "the field's exit handling runs before the handler";
    EXPECT_EQ(form->ActiveControl(), nullptr);
    form->hide();
}

TEST_F(ClickSlots, AClickWhileTheHandlerRunsIsDroppedSilently) {
    bool eventCalled = false;
    // Captured by reference. If the nested click's Abort escaped to the event, eventCalled would
    // become true.
    Application().OnException = [&](QObject*, const std::exception&) { eventCalled = true; };
    std::unique_ptr<ReportForm> form(TForm::Create<ReportForm>(Application().Owner()));
    form->clickAgain = true;
    // click() runs the slot at once, so the nested click inside the handler arrives while busy is
    // still true.
    form->view->click();
    EXPECT_EQ(form->runs, 1);
    EXPECT_FALSE(eventCalled);
    EXPECT_FALSE(form->busy);

    form->clickAgain = false;
    form->view->click();
    EXPECT_EQ(form->runs, 2);
}

TEST_F(ClickSlots, AFailingHandlerReachesTheEventAndTheGuardIsReset) {
    QStringList errors;
    Application().OnException = [&](QObject* sender, const std::exception& e) {
        // The sender is the clicked button, so its object name prefixes the message.
        errors.append(sender->objectName() + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    };
    std::unique_ptr<ReportForm> form(TForm::Create<ReportForm>(Application().Owner()));
    form->fail = true;
    form->view->click();
    EXPECT_EQ(errors, QStringList{QStringLiteral("B_Visualiza: Nenhum registro encontrado")});
    EXPECT_FALSE(form->busy);
    form->fail = false;
    form->view->click();
    EXPECT_EQ(form->runs, 2);
}

TEST_F(ClickSlots, ButtonsWithoutAHandlerDoNothingAndCaptionsKeepTheirAccessKey) {
    // A button outside any form, with no handler bound: click() must do nothing and must not
    // throw.
    TSpeedButton button;
    button.SetCaption(QStringLiteral("&Sair"));
    button.SetHint(QStringLiteral("Fechar a janela"));
    button.click();
    EXPECT_EQ(button.Caption(), QStringLiteral("&Sair"));
    // The "&S" in the caption yields Alt+S as the shortcut, while Caption keeps the ampersand.
    EXPECT_EQ(button.shortcut(), QKeySequence(QStringLiteral("Alt+S")));
    EXPECT_EQ(button.toolTip(), QStringLiteral("Fechar a janela"));
    EXPECT_TRUE(button.autoRaise());
}

// A form that handles keys: F3 is its command, Enter moves to the next field.
class KeyForm : public TForm {
  public:
    explicit KeyForm(QWidget* owner) : TForm(owner) {
        auto* layout = new QVBoxLayout(this);
        first = new TEdit(this);
        layout->addWidget(first);
        // The second field sits in a panel, so keys it ignores pass through the panel on their
        // way up to the form.
        auto* panel = new TPanel(this);
        panel->setLayout(new QVBoxLayout);
        second = new TEdit(panel);
        panel->layout()->addWidget(second);
        layout->addWidget(panel);
        // Records the keys that reach the first field, showing which keys the form let through.
        first->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
            editKeys.push_back(key);
        };
    }
    // With key preview on, the form gets each key before the focused control. Setting key to 0
    // swallows it, so the control never sees it.
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override {
        TForm::FormKeyDown(sender, key, shift);
        formKeys.push_back(key);
        if (key == Qt::Key_F5) {
            throw std::runtime_error("refresh failed");
        }
        if (key == Qt::Key_F3) {
            ++searches;
            key = 0;
        }
    }
    // Setting key to an empty QChar swallows the character. focusNextChild then moves the focus
    // from the first field to the second.
    void FormKeyPress(QObject* sender, QChar& key) override {
        TForm::FormKeyPress(sender, key);
        formChars.append(key);
        if (key == u'\r') {
            key = QChar();
            focusNextChild();
        }
    }

    TEdit* first;
    TEdit* second;
    std::vector<int> editKeys;
    std::vector<int> formKeys;
    QString formChars;
    int searches = 0;
};

class KeyPreview : public UiTest {
  protected:
    // Any failure to take the focus stops the test in SetUp, before key tests run against the
    // wrong widget.
    void SetUp() override {
        UiTest::SetUp();
        form_.reset(TForm::Create<KeyForm>(Application().Owner()));
        ShowActive(*form_);
        form_->first->setFocus();
        ASSERT_TRUE(form_->first->hasFocus());
    }
    void TearDown() override {
        // The form is destroyed before the base fixture's own teardown runs.
        form_.reset();
        UiTest::TearDown();
    }
    std::unique_ptr<KeyForm> form_;
};

TEST_F(KeyPreview, TheFormSeesKeysFirstAndMaySwallowThem) {
    form_->SetKeyPreview(true);
    QTest::keyClick(form_->first, Qt::Key_F3);
    // keyClicks sends each character as its own key press and release.
    QTest::keyClicks(form_->first, QStringLiteral("ab"));

    EXPECT_EQ(form_->searches, 1);
    EXPECT_EQ(form_->editKeys, (std::vector<int>{Qt::Key_A, Qt::Key_B}));
    // F3 reached the form but not the field, because the form zeroed it; A and B reach both.
    EXPECT_EQ(form_->formKeys, (std::vector<int>{Qt::Key_F3, Qt::Key_A, Qt::Key_B}));
    EXPECT_EQ(form_->formChars, QStringLiteral("ab"));
    EXPECT_EQ(form_->first->Text(), QStringLiteral("ab"));
}

TEST_F(KeyPreview, EnterSwallowedByTheFormMovesToTheNextFieldOnce) {
    form_->SetKeyPreview(true);
    QTest::keyClick(form_->first, Qt::Key_Return);
    EXPECT_TRUE(form_->second->hasFocus());
    EXPECT_EQ(form_->formChars, QStringLiteral("\r"));
    EXPECT_TRUE(form_->editKeys.empty());
}

// The second field sits inside a panel. An F2 the field ignores passes up through the panel, yet
// the form must preview it only once.
TEST_F(KeyPreview, AKeyTheControlIgnoresIsPreviewedOnce) {
    form_->SetKeyPreview(true);
    form_->second->setFocus();
    QTest::keyClick(form_->second, Qt::Key_F2);
    EXPECT_EQ(form_->formKeys, std::vector<int>{Qt::Key_F2});
}

TEST_F(KeyPreview, WithoutPreviewTheFocusedControlGetsTheKeys) {
    // Without preview the form sees nothing: the field keeps F3, and no search runs.
    QTest::keyClick(form_->first, Qt::Key_F3);
    EXPECT_EQ(form_->searches, 0);
    EXPECT_TRUE(form_->formKeys.empty());
    EXPECT_EQ(form_->editKeys, (std::vector<int>{Qt::Key_F3}));
}

TEST_F(KeyPreview, AFailingKeyHandlerSwallowsTheKeyAndReachesTheEvent) {
    QStringList errors;
    Application().OnException = [&](QObject*, const std::exception& e) {
        errors.append(QString::fromUtf8(e.what()));
    };
    form_->SetKeyPreview(true);
    // The thrown error reaches OnException, and the key is swallowed, so the field receives
    // nothing.
    QTest::keyClick(form_->first, Qt::Key_F5);
    EXPECT_EQ(errors, QStringList{QStringLiteral("refresh failed")});
    EXPECT_TRUE(form_->editKeys.empty());
}

TEST(EditBox, ChangeAndKeyHandlersSeeTheText) {
    TEdit edit;
    int changes = 0;
    edit.OnChange = [&](QObject* sender) {
        EXPECT_EQ(sender, &edit);
        ++changes;
    };
    // Turning a non-digit into an empty QChar drops it, so typing "1a2" leaves "12".
    edit.OnKeyPress = [](QObject*, QChar& key) {
        if (!key.isDigit()) {
            key = QChar();
        }
    };
    QTest::keyClicks(&edit, QStringLiteral("1a2"));
    EXPECT_EQ(edit.Text(), QStringLiteral("12"));
    edit.SetText(QStringLiteral("7"));
    // Two accepted keys plus SetText make 3 changes. SetText fires OnChange the way typing does,
    // and the dropped "a" fires none.
    EXPECT_EQ(changes, 3);
}

}  // namespace
}  // namespace kavro::platform::test
