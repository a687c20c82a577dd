// The application object: where exceptions from handlers end, and the Qt application it uses.
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QProcess>
#include <stdexcept>

#include "platform/ui/screen.h"
#include "ui_test_support.h"

namespace kavro::platform::test {
namespace {

// Records each call to OnException, so a test can check which sender and which text reached it.
class ExceptionRoutingTest : public UiTest {
  protected:
    struct Seen {
        QObject* sender = nullptr;
        QString message;
    };
    // Must run before Invoke for anything to be recorded; without it the plain error box is used
    // instead.
    void InstallEvent() {
        Application().OnException = [this](QObject* sender, const std::exception& e) {
            seen_.push_back({sender, QString::fromUtf8(e.what())});
        };
    }
    std::vector<Seen> seen_;
    QObject sender_;
};

TEST_F(ExceptionRoutingTest, SilentAbortNeverReachesTheEventNorABox) {
    InstallEvent();
    EXPECT_FALSE(Application().Invoke(&sender_, [] { Abort(); }));
    EXPECT_TRUE(seen_.empty());

    // With no handler installed, an Abort still shows nothing that the script's box record would
    // catch.
    Application().OnException = nullptr;  // nor the plain box
    EXPECT_FALSE(Application().Invoke(&sender_, [] { Abort(); }));
    EXPECT_TRUE(Script().Boxes().empty());
}

TEST_F(ExceptionRoutingTest, OtherExceptionsReachTheInstalledEventWithTheirSender) {
    InstallEvent();
    EXPECT_FALSE(Application().Invoke(&sender_, [] { throw std::runtime_error("ORA-00942"); }));
    // A thrown value that is not a std::exception still reaches the handler, with the text
    // "Unknown exception". The sender passed to Invoke, here nullptr, is handed on as it is.
    EXPECT_FALSE(Application().Invoke(nullptr, [] { throw 42; }));
    EXPECT_TRUE(Application().Invoke(&sender_, [] {}));

    ASSERT_EQ(seen_.size(), 2u);
    EXPECT_EQ(seen_[0].sender, &sender_);
    EXPECT_EQ(seen_[0].message, QStringLiteral("ORA-00942"));
    EXPECT_EQ(seen_[1].sender, nullptr);
    EXPECT_EQ(seen_[1].message, QStringLiteral("Unknown exception"));
    EXPECT_TRUE(Script().Boxes().empty());
}

TEST_F(ExceptionRoutingTest, BeforeAnEventIsInstalledAPlainErrorBoxShowsTheText) {
    // The box must be announced to the script in advance, with its text and the reply to give.
    // With no handler installed, the exception text becomes an error box with a single OK button.
    Script().ExpectMessageBox(QStringLiteral("disk full"), TModalResult::mrOk);
    Application().Invoke(&sender_, [] { throw std::runtime_error("disk full"); });

    ASSERT_EQ(Script().Boxes().size(), 1u);
    EXPECT_EQ(Script().Boxes()[0].kind, TMsgDlgType::mtError);
    EXPECT_EQ(Script().Boxes()[0].buttons, TMsgButtons::mbOK);
}

TEST_F(ExceptionRoutingTest, AnEventThatFailsItselfFallsBackToThePlainBox) {
    // The handler's own exception is the one shown, so the box carries its text and not "first".
    Application().OnException = [](QObject*, const std::exception&) {
        throw std::runtime_error("no connection to translate the error");
    };
    Script().ExpectMessageBox(QStringLiteral("no connection to translate the error"),
                              TModalResult::mrOk);
    EXPECT_FALSE(Application().Invoke(&sender_, [] { throw std::runtime_error("first"); }));
}

TEST_F(ExceptionRoutingTest, AnAbortRaisedByTheEventIsDroppedToo) {
    // An Abort thrown from inside the handler is dropped like one thrown by the callable, and no
    // box appears.
    Application().OnException = [](QObject*, const std::exception&) { Abort(); };
    EXPECT_FALSE(Application().Invoke(&sender_, [] { throw std::runtime_error("x"); }));
    EXPECT_TRUE(Script().Boxes().empty());
}

// In this test process the host already made the Qt application, so the object does not own it. A
// second TApplication is refused with EInvalidOperation, and Current() still points at the first.
TEST(ApplicationObject, SharesTheHostsQtApplicationAndIsTheOnlyOne) {
    EXPECT_FALSE(Application().OwnsQtApplication());
    EXPECT_THROW(TApplication second, EInvalidOperation);
    EXPECT_EQ(TApplication::Current(), &Application());
}

TEST(ApplicationObject, MakesAndFreesItsOwnQtApplicationWhenTheHostHasNone) {
    // A process can hold one Qt application only, so the check runs in a fresh copy of this
    // program that starts without one.
    QProcess child;
    // The flag asks the child to run the check. This test reads only the child's exit status and
    // code, and prints its output when they fail.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--own-qt-application")});
    // Waits at most 60000 ms, so a hung child fails the test instead of blocking the run.
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString()
                                   << child.readAllStandardError().toStdString();
}

TEST(ApplicationObject, MainWindowIsMadeOnDemandOnce) {
    // Another test may already have made the window, so it is made only when missing. The second
    // call must return that same window and leave it hidden.
    if (Application().MainWindow() == nullptr) {
        Application().CreateMainWindow();
    }
    QWidget* first = Application().MainWindow();
    ASSERT_NE(first, nullptr);
    Application().CreateMainWindow();
    EXPECT_EQ(Application().MainWindow(), first);
    EXPECT_FALSE(first->isVisible());
}

// Qt shows an override cursor only while one is set; when none is set, the arrow is what the user
// sees.
Qt::CursorShape ShownCursor() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor == nullptr ? Qt::ArrowCursor : cursor->shape();
}

TEST(ScreenCursor, GuardShowsTheHourglassAndPutsTheDefaultBackWhenTheBlockThrows) {
    ASSERT_EQ(Application().Screen().Cursor(), TCursor::crDefault);
    try {
        // The guard sets the hourglass when built and puts the default back when destroyed.
        // Unwinding from the throw therefore restores the cursor without any explicit reset.
        TCursorGuard hourglass;
        EXPECT_EQ(Application().Screen().Cursor(), TCursor::crHourGlass);
        EXPECT_EQ(ShownCursor(), Qt::WaitCursor);
        throw std::runtime_error("query failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Application().Screen().Cursor(), TCursor::crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(ScreenCursor, SettingTheHourglassTwiceNeedsOneReset) {
    Application().Screen().SetCursor(TCursor::crHourGlass);
    Application().Screen().SetCursor(TCursor::crHourGlass);
    Application().Screen().SetCursor(TCursor::crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace kavro::platform::test
