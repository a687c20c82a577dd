// Ex_F_RShippingDetails: the form per call, the server-clock check of a modal call, where the
// forms appear.
#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include "platform/core/date_time.h"
#include "plugin_test_support.h"
#include "reports/U_RShippingDetails.h"
#include "session/shared_routines.h"

namespace kavro::plugin::test {
namespace {

using platform::TModalResult;
using session::GetDataHoraServidor;

constexpr double kSecond = 1.0 / 86400;

class EntryPointTest : public LibraryTest {
  protected:
    void SetUp() override {
        LibraryTest::SetUp();
        // The server's clock stands still for the test, so the edges are exact.
        engine::setServerClock([] { return engine::DateTime{46000.0 + 10.0 / 24}; });
        DBSync(db().handle());
        server_ = GetDataHoraServidor();
    }
    void TearDown() override {
        engine::setServerClock({});
        LibraryTest::TearDown();
    }
    // Runs a modal call with the local clock at `local`; true when the form was shown.
    bool RunModal(platform::TDateTime local, QPointer<reports::TF_RShippingDetails>& made) {
        platform::ScopedLocalClock clock([local] { return local; });
        bool shown = false;
        script().ExpectModal(QStringLiteral("F_RShippingDetails"), [&](QWidget& window) {
            shown = true;
            made = qobject_cast<reports::TF_RShippingDetails*>(&window);
            static_cast<platform::TForm&>(window).Close();
        });
        Ex_F_RShippingDetails(true);
        return shown;
    }

    // The report forms the application object still owns. F_RShippingDetails itself is never
    // cleared, so after a modal call it points at a freed form.
    static qsizetype ReportForms() {
        return platform::Application()
            .Owner()
            ->findChildren<reports::TF_RShippingDetails*>()
            .size();
    }

    platform::TDateTime server_ = 0;
};

TEST_F(EntryPointTest, ModalFormIsShownWithinThreeHoursInclusive) {
    for (double local : {server_, server_ - kClockTolerance, server_ + kClockTolerance,
                         server_ - kClockTolerance + kSecond}) {
        QPointer<reports::TF_RShippingDetails> form;
        EXPECT_TRUE(RunModal(local, form));
        // Freed when the call returns.
        EXPECT_TRUE(form.isNull());
        EXPECT_EQ(ReportForms(), 0);
        EXPECT_TRUE(script().Boxes().empty());
    }
}

TEST_F(EntryPointTest, ModalFormIsRefusedBeyondThreeHours) {
    for (double local :
         {server_ - kClockTolerance - kSecond, server_ + kClockTolerance + kSecond, server_ + 1}) {
        platform::ScopedLocalClock clock([local] { return local; });
        script().ExpectMessageBox(ClockWarning(), TModalResult::mrOk);
        Ex_F_RShippingDetails(true);
        EXPECT_EQ(ReportForms(), 0) << "the refused form was not freed";
    }
    ASSERT_EQ(script().Boxes().size(), 3u);
    EXPECT_EQ(script().Boxes()[0].kind, platform::TMsgDlgType::mtWarning);
    EXPECT_EQ(script().Boxes()[0].buttons, platform::TMsgButtons::mbOK);
}

TEST_F(EntryPointTest, NonModalFormsIgnoreTheClockAndStayOpen) {
    platform::ScopedLocalClock clock([this] { return server_ + 1; });
    Ex_F_RShippingDetails(false);
    QPointer<reports::TF_RShippingDetails> first = F_RShippingDetails;
    Ex_F_RShippingDetails(false);
    QPointer<reports::TF_RShippingDetails> second = F_RShippingDetails;
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->parent(), platform::Application().Owner());
    EXPECT_EQ(second->Caption(), QStringLiteral("Relatório Shipping Details"));
    EXPECT_TRUE(script().Boxes().empty());
}

TEST_F(EntryPointTest, FormsOpenCentredOnTheScreenOverTheHostAndFreeOnesCascade) {
    // The host's window, away from the screen's centre, is the one that opens the forms.
    QWidget host;
    host.setGeometry(10, 10, 300, 200);
    host.show();
    host.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &host);
    const QPoint screenCentre = host.screen()->availableGeometry().center();
    const auto offCentre = [&](const QWidget& window) {
        return (window.frameGeometry().center() - screenCentre).manhattanLength();
    };

    platform::ScopedLocalClock clock([this] { return server_; });
    script().ExpectModal(QStringLiteral("F_RShippingDetails"), [&](QWidget& window) {
        EXPECT_LE(offCentre(window), 2);
        EXPECT_EQ(window.windowHandle()->transientParent(), host.windowHandle());
        static_cast<platform::TForm&>(window).Close();
    });
    Ex_F_RShippingDetails(true);
    EXPECT_FALSE(script().Pending());

    Ex_F_RShippingDetails(false);
    QPointer<reports::TF_RShippingDetails> first = F_RShippingDetails;
    host.activateWindow();
    QApplication::processEvents();
    Ex_F_RShippingDetails(false);
    QPointer<reports::TF_RShippingDetails> second = F_RShippingDetails;
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_LE(offCentre(*first), 2);
    EXPECT_EQ(first->windowHandle()->transientParent(), host.windowHandle());
    // The second is not stacked exactly on the first: its title bar shows below the first's.
    EXPECT_EQ(
        second->frameGeometry().topLeft(),
        first->frameGeometry().topLeft() + QPoint(platform::kCascadeStep, platform::kCascadeStep));
    EXPECT_EQ(second->windowHandle()->transientParent(), host.windowHandle());
}

TEST_F(EntryPointTest, AFailingServerClockReadPropagatesAndKeepsTheForm) {
    // Without a connection the server's clock cannot be read.
    database().DetachHandle();
    database().Params().Clear();
    EXPECT_ANY_THROW(Ex_F_RShippingDetails(true));
    QPointer<reports::TF_RShippingDetails> form = F_RShippingDetails;
    EXPECT_FALSE(form.isNull());
    EXPECT_EQ(form->parent(), platform::Application().Owner());
}

}  // namespace
}  // namespace kavro::plugin::test
