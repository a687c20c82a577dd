// Forms: two-phase creation, modal runs driven by the dialog script, closing and release.
#include <QPointer>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/buttons.h"
#include "platform/ui/edit.h"
#include "platform/ui/form.h"
#include "ui_test_support.h"

namespace kavro::platform::test {
namespace {

using Log = std::vector<std::string>;

// A base form and a descendant built the way the library's form families are.
class BaseForm : public TForm {
  public:
    // The base constructor runs before the descendant's, so "base layout" is logged first and the
    // descendant's edit does not exist yet.
    BaseForm(QWidget* owner, Log* log) : TForm(owner), log_(log) {
        log_->push_back("base layout");
        new QVBoxLayout(this);
        auto* sair = new TSpeedButton(this);
        sair->setObjectName(QStringLiteral("B_Sair"));
        layout()->addWidget(sair);
    }
    // Called by TForm::Create after every constructor has finished, which is why it finds
    // edInvoice even though the descendant adds it.
    void FormCreate(QObject* sender) override {
        TForm::FormCreate(sender);
        log_->push_back(FindComponent(QStringLiteral("edInvoice")) != nullptr
                            ? "base create sees edInvoice"
                            : "base create without edInvoice");
    }

  protected:
    // Not owned: the caller's vector must outlive the form.
    Log* log_;
};

class InvoiceForm : public BaseForm {
  public:
    // With failInCreate set, FormCreate throws after logging, to exercise the exception route.
    InvoiceForm(QWidget* owner, Log* log, bool failInCreate = false)
        : BaseForm(owner, log), failInCreate_(failInCreate) {
        log_->push_back("descendant layout");
        auto* invoice = new TEdit(this);
        invoice->setObjectName(QStringLiteral("edInvoice"));
        layout()->addWidget(invoice);
    }
    void FormCreate(QObject* sender) override {
        BaseForm::FormCreate(sender);
        log_->push_back("descendant create");
        if (failInCreate_) {
            throw std::runtime_error("no company");
        }
    }

  private:
    bool failInCreate_;
};

using TwoPhaseCreation = UiTest;

TEST_F(TwoPhaseCreation, FormCreateRunsOnceTheDescendantsLayoutIsBuilt) {
    Log log;
    // Create forwards the remaining arguments to the constructor and then runs FormCreate. The log
    // shows both layouts before either create step.
    std::unique_ptr<InvoiceForm> form(TForm::Create<InvoiceForm>(Application().Owner(), &log));
    EXPECT_EQ(log, (Log{"base layout", "descendant layout", "base create sees edInvoice",
                        "descendant create"}));
    EXPECT_EQ(form->parent(), Application().Owner());
    EXPECT_TRUE(form->isWindow());
    EXPECT_FALSE(form->isVisible());
    EXPECT_NE(form->FindComponent<TEdit>(QStringLiteral("edInvoice")), nullptr);
    EXPECT_EQ(form->FindComponent(QStringLiteral("edMissing")), nullptr);
    // An empty name matches nothing, not an unnamed child.
    EXPECT_EQ(form->FindComponent(QString()), nullptr);
}

TEST_F(TwoPhaseCreation, AnExceptionInFormCreateGoesToTheExceptionEventAndTheFormIsMade) {
    QStringList errors;
    // The handler receives the form whose FormCreate threw as the sender.
    Application().OnException = [&](QObject* sender, const std::exception& e) {
        errors.append(QString::fromUtf8(e.what()));
        EXPECT_NE(dynamic_cast<InvoiceForm*>(sender), nullptr);
    };
    Log log;
    std::unique_ptr<InvoiceForm> form(
        TForm::Create<InvoiceForm>(Application().Owner(), &log, true));
    EXPECT_EQ(errors, QStringList{QStringLiteral("no company")});
    // Create still returns the form after FormCreate threw.
    EXPECT_NE(form, nullptr);
}

TEST_F(TwoPhaseCreation, AFormNeedsAnOwner) {
    Log log;
    // A null owner is refused with EInvalidOperation before any form is made.
    EXPECT_THROW(TForm::Create<InvoiceForm>(nullptr, &log), EInvalidOperation);
}

// A dialog with a field, a confirming button and a few commands.
class DialogForm : public TForm {
  public:
    // The object name is what ExpectModal with a name matches against.
    DialogForm(QWidget* owner, const QString& name) : TForm(owner) {
        setObjectName(name);
        auto* layout = new QVBoxLayout(this);
        value = Add<TEdit>(layout, "edValue");
        ok = Add<TButton>(layout, "B_OK");
        // Clicking this button sets the form's modal result to mrOk, which ends a modal run.
        ok->ModalResult = TModalResult::mrOk;
        ask = Add<TSpeedButton>(layout, "B_Ask");
        // Shows a box with the form's caption and keeps the answer, so a scripted action can reuse
        // it.
        ask->OnClick = [this](QObject*) {
            answer = Application().MessageBox(QStringLiteral("Continuar?"), Caption(),
                                              TMsgButtons::mbYesNo, TMsgDlgType::mtQuestion);
        };
        fail = Add<TSpeedButton>(layout, "B_Fail");
        // Throws from a click handler to show how exceptions from handlers are routed.
        fail->OnClick = [](QObject*) { throw std::runtime_error("ORA-01403"); };
    }
    template <class T>
    T* Add(QVBoxLayout* layout, const char* name) {
        auto* control = new T(this);
        control->setObjectName(QString::fromLatin1(name));
        layout->addWidget(control);
        return control;
    }
    // Counts shows. confirmOnShow sets a result while the form is being shown, before any scripted
    // action runs.
    void FormShow(QObject* sender) override {
        TForm::FormShow(sender);
        ++shows;
        if (confirmOnShow) {
            SetModalResult(TModalResult::mrOk);
        }
    }
    // Cancels the close with caNone while refusals remain, taking one off each time. Otherwise it
    // applies closeAction, which is caHide by default.
    void FormClose(QObject* sender, TCloseAction& action) override {
        TForm::FormClose(sender, action);
        ++closes;
        if (refusals > 0) {
            --refusals;
            action = TCloseAction::caNone;
        } else {
            action = closeAction;
        }
    }

    TEdit* value;
    TButton* ok;
    TSpeedButton* ask;
    TSpeedButton* fail;
    TModalResult answer = TModalResult::mrNone;
    int shows = 0;
    int closes = 0;
    int refusals = 0;
    bool confirmOnShow = false;
    TCloseAction closeAction = TCloseAction::caHide;
};

DialogForm* MakeDialog(const QString& name = QStringLiteral("F_Dialog")) {
    return TForm::Create<DialogForm>(Application().Owner(), name);
}

using ModalForm = UiTest;

TEST_F(ModalForm, TheScriptedActionRunsOnTheShownFormAndItsResultIsReturned) {
    std::unique_ptr<DialogForm> form(MakeDialog());
    Script().ExpectModal(QStringLiteral("F_Dialog"), [&](QWidget& window) {
        EXPECT_EQ(&window, form.get());
        EXPECT_TRUE(form->Modal());
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(form->shows, 1);
        form->value->SetText(QStringLiteral("INV-0042"));
        form->ok->click();
    });
    // ShowModal returns only after the action closes the form. The form is then hidden, no longer
    // modal, and FormClose ran once.
    EXPECT_EQ(form->ShowModal(), TModalResult::mrOk);
    EXPECT_EQ(form->value->Text(), QStringLiteral("INV-0042"));
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->Modal());
    EXPECT_EQ(form->closes, 1);
}

TEST_F(ModalForm, ClosingWithoutAResultGivesCancelAndTheFormCanRunAgain) {
    std::unique_ptr<DialogForm> form(MakeDialog());
    Script().ExpectModal([](QWidget& window) { window.close(); });
    Script().ExpectModal([&](QWidget&) { form->SetModalResult(TModalResult::mrNo); });
    // A close with no modal result gives mrCancel, and the same form can then be run again and
    // return mrNo. The form was shown once per run.
    EXPECT_EQ(form->ShowModal(), TModalResult::mrCancel);
    EXPECT_EQ(form->ShowModal(), TModalResult::mrNo);
    EXPECT_EQ(form->shows, 2);
}

// With one refusal, the first SetModalResult(mrOk) starts a close that is cancelled: the form
// stays visible and its result is back to mrNone. The second call closes it, so FormClose ran
// twice.
TEST_F(ModalForm, ARefusedCloseKeepsTheFormRunning) {
    std::unique_ptr<DialogForm> form(MakeDialog());
    form->refusals = 1;
    Script().ExpectModal([&](QWidget&) {
        form->SetModalResult(TModalResult::mrOk);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->ModalResult(), TModalResult::mrNone);
        form->SetModalResult(TModalResult::mrOk);
    });
    EXPECT_EQ(form->ShowModal(), TModalResult::mrOk);
    EXPECT_EQ(form->closes, 2);
}

// Expectations are used in the order windows appear. The outer action clicks B_Open, which runs
// the inner form modally inside that action and uses the F_Inner expectation. The inner action's
// click uses the box expectation, and the inner form's result becomes the scripted answer.
TEST_F(ModalForm, NestedModalWindowsAndBoxesFollowTheScriptInOrder) {
    std::unique_ptr<DialogForm> outer(MakeDialog());
    TModalResult innerResult = TModalResult::mrNone;
    TSpeedButton* open =
        outer->Add<TSpeedButton>(static_cast<QVBoxLayout*>(outer->layout()), "B_Open");
    open->OnClick = [&](QObject*) {
        std::unique_ptr<DialogForm> inner(MakeDialog(QStringLiteral("F_Inner")));
        innerResult = inner->ShowModal();
    };
    Script().ExpectModal(QStringLiteral("F_Dialog"), [&](QWidget&) {
        open->click();
        EXPECT_TRUE(outer->isVisible());
        outer->ok->click();
    });
    Script().ExpectModal(QStringLiteral("F_Inner"), [](QWidget& window) {
        auto& inner = static_cast<DialogForm&>(window);
        inner.ask->click();
        inner.SetModalResult(inner.answer);
    });
    Script().ExpectMessageBox(QStringLiteral("Continuar?"), TModalResult::mrYes);

    EXPECT_EQ(outer->ShowModal(), TModalResult::mrOk);
    EXPECT_EQ(innerResult, TModalResult::mrYes);
}

// The exception goes to OnException with the button as sender. The form stays open, so the later
// OK click still ends the run with mrOk.
TEST_F(ModalForm, AnExceptionInAHandlerReachesTheEventAndTheFormStaysOpen) {
    QStringList errors;
    Application().OnException = [&](QObject* sender, const std::exception& e) {
        errors.append(sender->objectName() + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    };
    std::unique_ptr<DialogForm> form(MakeDialog());
    Script().ExpectModal([&](QWidget&) {
        form->fail->click();
        EXPECT_TRUE(form->isVisible());
        form->ok->click();
    });
    EXPECT_EQ(form->ShowModal(), TModalResult::mrOk);
    EXPECT_EQ(errors, QStringList{QStringLiteral("B_Fail: ORA-01403")});
}

TEST_F(ModalForm, AVisibleFormCannotBeShownModally) {
    std::unique_ptr<DialogForm> form(MakeDialog());
    form->Show();
    // ShowModal on a form that is already visible throws EInvalidOperation.
    EXPECT_THROW(form->ShowModal(), EInvalidOperation);
    form->hide();
}

// Script failures of modal runs: each must end the run instead of hanging it.
TEST(ModalFormScriptFailures, UnexpectedOrStuckWindowsFailAndEndAsCancelled) {
    // Without an expectation the form is never shown (0 shows). An action that closes nothing is a
    // failure and the run ends as mrCancel. A result set during FormShow closes the form with mrOk
    // before the action, which is still reported.
    struct Case {
        const char* name;
        bool expect;
        bool confirmOnShow;
        QString failure;
        TModalResult result;
        int shows;
    };
    const std::vector<Case> cases = {
        {"nothing expected", false, false, QStringLiteral("unexpected modal window F_Dialog"),
         TModalResult::mrCancel, 0},
        {"action leaves it open", true, false,
         QStringLiteral("the scripted action left modal window F_Dialog open"),
         TModalResult::mrCancel, 1},
        {"closed before the action", true, true,
         QStringLiteral("modal window F_Dialog closed before its scripted action ran"),
         TModalResult::mrOk, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList failures;
        // A plain TEST has no fixture script, so each case installs its own, which collects
        // failures through the callback.
        TDialogScript script([&](const QString& failure) { failures.append(failure); });
        if (c.expect) {
            script.ExpectModal([](QWidget&) {});
        }
        std::unique_ptr<DialogForm> form(MakeDialog());
        form->confirmOnShow = c.confirmOnShow;
        EXPECT_EQ(form->ShowModal(), c.result);
        EXPECT_EQ(failures, QStringList{c.failure});
        EXPECT_EQ(form->shows, c.shows);
        EXPECT_FALSE(form->isVisible());
    }
}

using FormRelease = UiTest;

TEST_F(FormRelease, ReleaseFreesTheFormOnlyOncePendingEventsAreHandled) {
    QPointer<DialogForm> form(MakeDialog());
    // Release only schedules deletion: the form survives until the pending deletes are processed.
    form->Release();
    EXPECT_FALSE(form.isNull());
    RunDeferredDeletes();
    EXPECT_TRUE(form.isNull());
}

TEST_F(FormRelease, CloseActionFreeReleasesANonModalForm) {
    QPointer<DialogForm> form(MakeDialog());
    // With caFree, Close hides the form at once and frees it only when the pending deletes run.
    form->closeAction = TCloseAction::caFree;
    form->Show();
    form->Close();
    ASSERT_FALSE(form.isNull());
    EXPECT_FALSE(form->isVisible());
    RunDeferredDeletes();
    EXPECT_TRUE(form.isNull());
}

// A Release issued during the modal run is not carried out by deferred deletes processed inside
// the run. The form is freed only after ShowModal has returned.
TEST_F(FormRelease, AModalFormReleasedByItsOwnHandlerOutlivesItsShowModal) {
    QPointer<DialogForm> form(MakeDialog());
    form->ok->OnClick = [&](QObject*) { form->Release(); };
    Script().ExpectModal([&](QWidget&) {
        form->ok->click();
        RunDeferredDeletes();  // events handled while the form still runs
        EXPECT_FALSE(form.isNull());
    });
    EXPECT_EQ(form->ShowModal(), TModalResult::mrOk);
    ASSERT_FALSE(form.isNull());
    RunDeferredDeletes();
    EXPECT_TRUE(form.isNull());
}

TEST(FormProperties, CaptionTagAndClientSize) {
    std::unique_ptr<DialogForm> form(MakeDialog());
    form->SetCaption(QStringLiteral("Relatorio"));
    form->SetTag(1);
    form->SetClientWidth(481);
    form->SetClientHeight(199);
    EXPECT_EQ(form->Caption(), QStringLiteral("Relatorio"));
    // Caption is also readable as the Qt property "Caption".
    EXPECT_EQ(form->property("Caption").toString(), QStringLiteral("Relatorio"));
    EXPECT_EQ(form->Tag(), 1);
    EXPECT_EQ(form->size(), QSize(481, 199));
    form->SetVisible(true);
    EXPECT_TRUE(form->Visible());
    form->SetVisible(false);
    EXPECT_FALSE(form->Visible());
}

}  // namespace
}  // namespace kavro::platform::test
