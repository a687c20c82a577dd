// Where the library's windows appear: transient for the window that opened them and centred on
// it, on the screen, or where the user left them; platform dialogs and message boxes over their
// opener; and the keyboard focus back in the opener's control when a modal window closes.
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>
#include <vector>

#include "platform/ui/edit.h"
#include "platform/ui/form.h"
#include "platform/ui/opener_placement.h"
#include "ui_test_support.h"

namespace kavro::platform::test {
namespace {

// How far, in pixels along both axes, a window's centre is from `centre`.
int OffCentre(const QRect& window, QPoint centre) {
    return (window.center() - centre).manhattanLength();
}

// An opener away from the screen's centre, with two edit boxes; the second has the focus.
class WindowPlacement : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        opener_ = std::make_unique<QWidget>();
        opener_->setGeometry(20, 30, 420, 300);
        first_ = new TEdit(opener_.get());
        first_->setGeometry(10, 10, 100, 20);
        second_ = new TEdit(opener_.get());
        second_->setGeometry(10, 40, 100, 20);
        ShowActive(*opener_);
        second_->setFocus();
    }
    void TearDown() override {
        forms_.clear();
        opener_.reset();
        UiTest::TearDown();
    }

    TForm& NewForm(TPosition position, QSize size = QSize(300, 200)) {
        forms_.emplace_back(TForm::Create<TForm>(Application().Owner()));
        TForm& form = *forms_.back();
        form.resize(size);
        form.SetPosition(position);
        return form;
    }
    QPoint OpenerCentre() const { return opener_->frameGeometry().center(); }
    QPoint ScreenCentre() const { return opener_->screen()->availableGeometry().center(); }
    QWindow* OpenerWindow() const { return opener_->windowHandle(); }

    std::unique_ptr<QWidget> opener_;
    TEdit* first_ = nullptr;
    TEdit* second_ = nullptr;
    std::vector<std::unique_ptr<TForm>> forms_;
};

TEST_F(WindowPlacement, EachPositionPlacesTheFormTransientForItsOpener) {
    ASSERT_GT(OffCentre(opener_->frameGeometry(), ScreenCentre()), 100);
    struct Case {
        const char* name;
        TPosition position;
        bool onScreen;
    };
    for (const Case& c : {Case{"owner form centre", TPosition::poOwnerFormCenter, false},
                          Case{"screen centre", TPosition::poScreenCenter, true},
                          Case{"designed, first showing", TPosition::poDesigned, false}}) {
        SCOPED_TRACE(c.name);
        TForm& form = NewForm(c.position);
        form.Show();
        QApplication::processEvents();
        EXPECT_LE(OffCentre(form.frameGeometry(), c.onScreen ? ScreenCentre() : OpenerCentre()), 2);
        ASSERT_NE(form.windowHandle(), nullptr);
        EXPECT_EQ(form.windowHandle()->transientParent(), OpenerWindow());
        form.hide();
        ShowActive(*opener_);
    }
}

TEST_F(WindowPlacement, DesignedPositionAndSizeStayWhereTheUserLeftThem) {
    TForm& form = NewForm(TPosition::poDesigned);
    form.Show();
    // The user moves and widens it, then closes it.
    form.setGeometry(QRect(200, 150, 360, 240));
    QApplication::processEvents();
    const QRect left = form.geometry();
    form.hide();

    // Opened again from another window: where it was left, transient for the new opener.
    QWidget other;
    other.setGeometry(380, 260, 300, 250);
    ShowActive(other);
    form.Show();
    QApplication::processEvents();
    EXPECT_EQ(form.geometry(), left);
    EXPECT_EQ(form.windowHandle()->transientParent(), other.windowHandle());
}

TEST_F(WindowPlacement, ScreenCentredFormsCascadeInsteadOfCoveringEachOther) {
    TForm& first = NewForm(TPosition::poScreenCenter);
    TForm& second = NewForm(TPosition::poScreenCenter);
    TForm& third = NewForm(TPosition::poScreenCenter);
    for (TForm* form : {&first, &second, &third}) {
        form->Show();
        QApplication::processEvents();
    }
    const QPoint corner = first.frameGeometry().topLeft();
    EXPECT_LE(OffCentre(first.frameGeometry(), ScreenCentre()), 2);
    EXPECT_EQ(second.frameGeometry().topLeft(), corner + QPoint(kCascadeStep, kCascadeStep));
    EXPECT_EQ(third.frameGeometry().topLeft(), corner + 2 * QPoint(kCascadeStep, kCascadeStep));
    // With the first one gone, the next takes the centre again.
    first.hide();
    TForm& fourth = NewForm(TPosition::poScreenCenter);
    fourth.Show();
    EXPECT_EQ(fourth.frameGeometry().topLeft(), corner);
}

TEST_F(WindowPlacement, MaximisedFormKeepsItsNormalPlaceOnItsOpener) {
    TForm& form = NewForm(TPosition::poOwnerFormCenter);
    form.SetWindowState(TWindowState::wsMaximized);
    form.Show();
    QApplication::processEvents();
    EXPECT_TRUE(form.isMaximized());
    EXPECT_EQ(form.windowHandle()->transientParent(), OpenerWindow());
    // Restored, it sits on its opener.
    EXPECT_LE(OffCentre(form.normalGeometry(), opener_->geometry().center()), 2);
}

TEST_F(WindowPlacement, PlatformDialogShowsOverTheWindowThatOpensIt) {
    QDialog dialog;
    dialog.resize(260, 120);
    Script().ExpectModal([&](QWidget& shown) {
        EXPECT_EQ(&shown, &dialog);
        EXPECT_EQ(shown.windowHandle()->transientParent(), OpenerWindow());
        EXPECT_LE(OffCentre(shown.frameGeometry(), OpenerCentre()), 2);
        shown.close();
    });
    Application().ExecDialog(dialog);
    EXPECT_EQ(dialog.parent(), nullptr);  // no owner of its own: its opener holds it above
}

TEST_F(WindowPlacement, MessageBoxShowsOverTheWindowThatOpensIt) {
    // The box really shows (no script answers it); a queued check reads it and presses OK.
    Application().RemoveScript(&Script());
    QRect shown;
    QWindow* transientFor = nullptr;
    QTimer::singleShot(0, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) {
                shown = box->frameGeometry();
                transientFor = box->windowHandle()->transientParent();
                box->button(QMessageBox::Ok)->click();
            }
        }
    });
    const TModalResult answer =
        Application().MessageBox(QStringLiteral("Invoice não localizada"), QStringLiteral("KAVRO"),
                                 TMsgButtons::mbOK, TMsgDlgType::mtInformation);
    Application().InstallScript(&Script());
    EXPECT_EQ(answer, TModalResult::mrOk);
    EXPECT_EQ(transientFor, OpenerWindow());
    EXPECT_LE(OffCentre(shown, OpenerCentre()), 2);
}

TEST_F(WindowPlacement, FocusComesBackToTheOpenersControlWhenAModalFormCloses) {
    TForm& modal = NewForm(TPosition::poOwnerFormCenter);
    QWidget elsewhere;
    elsewhere.setGeometry(500, 400, 200, 150);
    Script().ExpectModal([&](QWidget& window) {
        // The window manager activates another window as the modal one goes (the one under the
        // pointer after a double click, say).
        ShowActive(elsewhere);
        window.close();
    });
    modal.ShowModal();
    QApplication::processEvents();
    EXPECT_TRUE(opener_->isActiveWindow());
    EXPECT_EQ(QApplication::focusWidget(), second_);
    // What the user types next goes to that control.
    QTest::keyClick(static_cast<QWindow*>(nullptr), 'x');
    EXPECT_EQ(second_->Text(), QStringLiteral("x"));
    EXPECT_TRUE(first_->Text().isEmpty());
}

}  // namespace
}  // namespace kavro::platform::test
