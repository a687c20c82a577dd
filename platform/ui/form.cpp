/*
 * Implements the form's life cycle on top of QWidget: a one-time FormCreate, placement over its
 * opener at each show the program asks for, a nested event loop for modal showing, and close
 * handling in which FormClose can refuse, hide, minimise or free the form. Each handler call here
 * goes through Dispatch, so no exception crosses Qt's event loop; a failed handler counts as
 * refusing the close or swallowing the key. ShowModal and the Qt events share modalLoop_ and
 * modalResult_: hideEvent quits the loop, closeEvent settles the result, and Release defers
 * deletion while the loop still runs.
 */
#include "platform/ui/form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QShowEvent>

#include "platform/ui/application.h"
#include "platform/ui/events.h"

namespace kavro::platform {

// Qt::Window makes the form a top-level window although owner is its Qt parent, so deleting owner
// also deletes the form.
TForm::TForm(QWidget* owner) : QWidget(owner, Qt::Window) {}

TForm::~TForm() = default;

// Private and called by Create after the most derived constructor has finished; created_ keeps
// FormCreate to one run per form.
void TForm::RunFormCreate() {
    if (created_) {
        return;
    }
    created_ = true;
    Dispatch(this, [this] { FormCreate(this); });
}

void TForm::Show() {
    // raise() brings a form that is already visible to the front, where show() alone would leave
    // it behind other windows.
    show();
    raise();
}

QWidget* TForm::Opener() const {
    // The window set with SetOpener counts only while it is visible and is not this form's own
    // window; otherwise OpenerOf picks one.
    if (!opener_.isNull() && opener_->window() != this && opener_->isVisible()) {
        return opener_->window();
    }
    return OpenerOf(*this);
}

// Called from showEvent at each show the program asks for. Example: with poDesigned, the first
// show centres the form on the opener as poOwnerFormCenter and sets placed_; later shows only make
// it transient for the opener and keep where the user left it.
void TForm::Place() {
    QWidget* opener = Opener();
    if (position_ == TPosition::poDesigned && placed_) {
        SetTransientFor(*this, opener);  // where the user left it
    } else {
        // A designed position we do not know: the first time, centred on the opener.
        PlaceWindow(*this,
                    position_ == TPosition::poDesigned ? TPosition::poOwnerFormCenter : position_,
                    opener);
    }
    placed_ = true;
    // Added at every placement, so a form set to wsMaximized that the user restored shows
    // maximised again next time.
    if (windowState_ == TWindowState::wsMaximized) {
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void TForm::SetVisible(bool visible) {
    if (visible) {
        Show();
    } else {
        hide();
    }
}

TModalResult TForm::ShowModal() {
    // Refused while already modal or visible, since the nested loop needs a hide to end it.
    if (modalLoop_ != nullptr || isVisible()) {
        throw EInvalidOperation("Cannot make a visible window modal");
    }
    TModalRun run = Application().BeginModal(*this);
    // When the application object does not allow the run, the form is not shown and the caller
    // gets mrCancel.
    if (!run.Allowed()) {
        return TModalResult::mrCancel;
    }
    modalResult_ = TModalResult::mrNone;
    const TFocusReturn focusReturn(Opener());
    // Tells whether a handler deleted the form while the loop ran; after that no member may be
    // touched.
    QPointer<TForm> self(this);
    QEventLoop loop;
    // Set before Show, so a FormShow that closes the form or sets ModalResult already sees it as
    // modal.
    modalLoop_ = &loop;
    setWindowModality(Qt::ApplicationModal);
    run.Start();
    Show();
    // FormShow may already have hidden the form or set a result; the loop is then not entered,
    // because no later hide would come to quit it.
    if (isVisible() && modalResult_ == TModalResult::mrNone) {
        loop.exec(QEventLoop::DialogExec);
    }
    if (self.isNull()) {
        return TModalResult::mrCancel;  // freed while it ran
    }
    // Cleared before hide(), so this hide does not quit a loop that has already ended.
    modalLoop_ = nullptr;
    hide();
    setWindowModality(Qt::NonModal);
    // A form hidden without a result, such as through SetVisible(false), reports mrCancel.
    if (modalResult_ == TModalResult::mrNone) {
        modalResult_ = TModalResult::mrCancel;
    }
    // Release called during the loop only set this flag; the loop has ended, so the deletion goes
    // ahead now.
    if (releasePending_) {
        releasePending_ = false;
        deleteLater();
    }
    return modalResult_;
}

void TForm::Close() {
    close();
}

void TForm::Release() {
    // deleteLater frees the form once control is back in the event loop, so a handler may call
    // this on its own form.
    if (modalLoop_ != nullptr) {
        // Deleting now would free the form inside its own modal loop.
        releasePending_ = true;
        return;
    }
    deleteLater();
}

void TForm::SetModalResult(TModalResult result) {
    modalResult_ = result;
    // On a form that is not modal the result is only stored; mrNone never closes.
    if (modalLoop_ != nullptr && result != TModalResult::mrNone && isVisible()) {
        close();  // a refused close puts the result back to mrNone
    }
}

void TForm::SetActiveControl(QWidget* control) {
    if (control != nullptr) {
        control->setFocus(Qt::OtherFocusReason);
    } else if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
}

QObject* TForm::FindComponent(const QString& name) const {
    // An empty name would match an unnamed child. findChild searches all descendants, not only
    // direct children.
    if (name.isEmpty()) {
        return nullptr;
    }
    return findChild<QObject*>(name);
}

void TForm::showEvent(QShowEvent* event) {
    // Spontaneous shows come from the window system, such as restoring a minimised window; they
    // neither place the form again nor run FormShow.
    if (!event->spontaneous()) {
        Place();  // before the native window shows
    }
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        Dispatch(this, [this] { FormShow(this); });
    }
}

void TForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Only a hide the program asked for ends the modal run; minimising hides spontaneously and
    // keeps the loop running.
    if (modalLoop_ != nullptr && !event->spontaneous()) {
        modalLoop_->quit();
    }
}

void TForm::closeEvent(QCloseEvent* event) {
    // FormClose starts from caHide. caNone, or a handler that fails, ignores the close; on a modal
    // form it also undoes the result that SetModalResult stored, so the loop goes on.
    TCloseAction action = TCloseAction::caHide;
    const bool handled = Dispatch(this, [&] { FormClose(this, action); });
    if (!handled || action == TCloseAction::caNone) {
        event->ignore();
        if (modalLoop_ != nullptr) {
            modalResult_ = TModalResult::mrNone;  // the modal loop goes on
        }
        return;
    }
    // The close is ignored, so the form is not hidden and a modal loop keeps running.
    if (action == TCloseAction::caMinimize) {
        event->ignore();
        showMinimized();
        return;
    }
    // A close with no result, such as from the title bar or Close, ends the modal run as mrCancel.
    if (modalLoop_ != nullptr && modalResult_ == TModalResult::mrNone) {
        modalResult_ = TModalResult::mrCancel;
    }
    // Accepting lets Qt hide the form, which quits a modal loop through hideEvent; caFree then
    // frees the form through Release.
    event->accept();
    if (action == TCloseAction::caFree) {
        Release();
    }
}

void TForm::keyPressEvent(QKeyEvent* event) {
    // Keys a control ignored come up here too; only the form's own keys run its handlers.
    if (KeyTarget() == this && HandleKey(*event)) {
        return;
    }
    QWidget::keyPressEvent(event);
}

QWidget* TForm::KeyTarget() const {
    // const_cast only returns the form as a plain QWidget pointer; nothing is changed through it.
    QWidget* focused = focusWidget();
    return focused != nullptr ? focused : const_cast<TForm*>(this);
}

bool TForm::HandleKey(QKeyEvent& event) {
    int key = event.key();
    const Qt::KeyboardModifiers shift = event.modifiers();
    // Example: FormKeyDown sets key to 0, so the event is accepted and FormKeyPress is skipped.
    // Keys that type nothing (arrows, F-keys) then end without FormKeyPress.
    if (!Dispatch(this, [&] { FormKeyDown(this, key, shift); }) || key == 0) {
        event.accept();
        return true;
    }
    QChar typed = KeyChar(event);
    if (typed.isNull()) {
        return false;
    }
    // FormKeyPress swallows a typed character by setting it to QChar(); otherwise the key goes on
    // to the base handling.
    if (!Dispatch(this, [&] { FormKeyPress(this, typed); }) || typed.isNull()) {
        event.accept();
        return true;
    }
    return false;
}

}  // namespace kavro::platform
