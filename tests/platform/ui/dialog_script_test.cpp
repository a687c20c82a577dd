// Scripted message boxes: answered as stated; anything unannounced fails instead of hanging.
#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>
#include <QMetaObject>
#include <optional>

#include "ui_test_support.h"

namespace kavro::platform::test {
namespace {

// A script whose failures are kept for the case to inspect instead of failing it.
class RecordingScript : public ::testing::Test {
  protected:
    // The script sits in an optional so a case can destroy it and build a fresh one between
    // sub-cases. It starts in place with no arguments, the form whose failures, per the class
    // comment, are kept for the case to read.
    std::optional<TDialogScript> script_{std::in_place};
    // Dereferences without a check, so this may only be called while script_ holds a script, never
    // between the reset and emplace below.
    TDialogScript& Script() { return *script_; }
};

// Two expectations with the same text are used up in order, so the first box gets mrYes and the
// second mrNo.
TEST_F(RecordingScript, TheNextBoxGetsTheStatedAnswer) {
    Script().ExpectMessageBox(QStringLiteral("Confirma a exclusão?"), TModalResult::mrYes);
    Script().ExpectMessageBox(QStringLiteral("Confirma a exclusão?"), TModalResult::mrNo);

    EXPECT_EQ(Application().MessageBox(QStringLiteral("Confirma a exclusão?"), QStringLiteral("?"),
                                       TMsgButtons::mbYesNo, TMsgDlgType::mtQuestion),
              TModalResult::mrYes);
    EXPECT_EQ(Application().MessageBox(QStringLiteral("Confirma a exclusão?"), QStringLiteral("?"),
                                       TMsgButtons::mbYesNo, TMsgDlgType::mtQuestion),
              TModalResult::mrNo);
    EXPECT_TRUE(Script().Failures().isEmpty());
    // Boxes() keeps one entry per box shown, with the caption and dialog type it was given.
    ASSERT_EQ(Script().Boxes().size(), 2u);
    EXPECT_EQ(Script().Boxes()[0].caption, QStringLiteral("?"));
    EXPECT_EQ(Script().Boxes()[0].kind, TMsgDlgType::mtQuestion);
}

// In every case the box "Apagar?" still returns without a real box: mrNo when it offers Yes/No,
// mrOk when it offers only OK.
TEST_F(RecordingScript, WrongOrUnannouncedBoxesFailAndGetTheSafeAnswer) {
    struct Case {
        const char* name;
        std::function<void(TDialogScript&)> expect;
        TMsgButtons buttons;
        TModalResult answer;
        const char* failure;
    };
    const std::vector<Case> cases = {
        {"nothing expected", [](TDialogScript&) {}, TMsgButtons::mbYesNo, TModalResult::mrNo,
         "unexpected message box \"Apagar?\""},
        {"other text",
         [](TDialogScript& s) {
             s.ExpectMessageBox(QStringLiteral("Gravar?"), TModalResult::mrYes);
         },
         TMsgButtons::mbYesNo, TModalResult::mrNo,
         "message box \"Apagar?\" appeared instead of the expected message box \"Gravar?\""},
        {"answer not on the box",
         [](TDialogScript& s) {
             s.ExpectMessageBox(QStringLiteral("Apagar?"), TModalResult::mrYes);
         },
         TMsgButtons::mbOK, TModalResult::mrOk, "message box \"Apagar?\" has no button mrYes"},
        {"a modal window was expected",
         [](TDialogScript& s) { s.ExpectModal([](QWidget& w) { w.close(); }); }, TMsgButtons::mbOK,
         TModalResult::mrOk,
         "message box \"Apagar?\" appeared instead of the expected modal window"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old script is destroyed before the new one is built, so two scripts never exist
        // together and no expectation or failure carries into the next case.
        script_.reset();
        script_.emplace();
        c.expect(Script());
        EXPECT_EQ(Application().MessageBox(QStringLiteral("Apagar?"), QString(), c.buttons,
                                           TMsgDlgType::mtWarning),
                  c.answer);
        ASSERT_EQ(Script().Failures().size(), 1);
        EXPECT_EQ(Script().Failures()[0], QString::fromUtf8(c.failure));
        // The expectation that did not match is used up by the failure, so nothing is left
        // waiting.
        EXPECT_FALSE(Script().Pending());
    }
}

TEST_F(RecordingScript, AnExpectationThatNeverCameIsAFailureWhenTheScriptEnds) {
    QStringList failures;
    // The fixture's script is removed so the local one, whose failures go to the callback, is the
    // only script in place.
    script_.reset();
    {
        TDialogScript script([&](const QString& failure) { failures.append(failure); });
        script.ExpectMessageBox(QStringLiteral("Processo concluído"), TModalResult::mrOk);
    }
    EXPECT_EQ(failures, QStringList{QStringLiteral(
                            "the expected message box \"Processo concluído\" never appeared")});
}

// ExpectModal with an object name matches the QDialog by that name. The action runs while the
// dialog is shown and accepts it, so ExecDialog returns Accepted. The second, unannounced run is
// recorded as a failure, returns Rejected and leaves the dialog hidden.
TEST_F(RecordingScript, QtDialogsRunThroughTheScriptToo) {
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    Script().ExpectModal(QStringLiteral("PrintDialog1"), [](QWidget& window) {
        EXPECT_TRUE(window.isVisible());
        static_cast<QDialog&>(window).accept();
    });
    EXPECT_EQ(Application().ExecDialog(dialog), QDialog::Accepted);
    EXPECT_TRUE(Script().Failures().isEmpty());

    EXPECT_EQ(Application().ExecDialog(dialog), QDialog::Rejected);
    EXPECT_EQ(Script().Failures(),
              QStringList{QStringLiteral("unexpected modal window PrintDialog1")});
    EXPECT_FALSE(dialog.isVisible());
}

TEST(MessageBoxInNormalUse, RunsARealBoxAndReportsThePressedButton) {
    // A plain TEST installs no script, so MessageBox takes the path that shows a real box.
    ASSERT_EQ(Application().Script(), nullptr);
    // The box's own loop runs this first; it presses No as a user would.
    QString seenText;
    // MessageBox blocks until the box closes, so the queued call only runs once the box's own
    // event loop is processing events.
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            QMessageBox* box = nullptr;
            // Keeps the last visible QMessageBox among the top-level widgets.
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* candidate = qobject_cast<QMessageBox*>(window);
                    candidate != nullptr && candidate->isVisible()) {
                    box = candidate;
                }
            }
            // A failing ASSERT here leaves only the lambda, not the test.
            ASSERT_NE(box, nullptr);
            seenText = box->text();
            box->button(QMessageBox::No)->click();
        },
        Qt::QueuedConnection);
    EXPECT_EQ(Application().MessageBox(QStringLiteral("Sair?"), QStringLiteral("KAVRO"),
                                       TMsgButtons::mbYesNo, TMsgDlgType::mtQuestion),
              TModalResult::mrNo);
    EXPECT_EQ(seenText, QStringLiteral("Sair?"));
}

}  // namespace
}  // namespace kavro::platform::test
