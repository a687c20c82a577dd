/*
 * Implements the application object. The constructor joins or creates the Qt widget application,
 * installs the key-preview filter and records itself as the single current instance; the
 * destructor undoes these steps. Handlers called from Qt run through Invoke, whose exceptions go
 * to HandleException and from there to OnException or the plain error box. Message boxes and modal
 * dialogs go to an installed dialog script first and otherwise run as real Qt windows.
 */
#include "platform/ui/application.h"

#include <QApplication>
#include <QDebug>
#include <QDialog>
#include <QMessageBox>

#include "platform/ui/dialog_script.h"
#include "platform/ui/key_preview.h"
#include "platform/ui/opener_placement.h"

namespace kavro::platform {

namespace {

// Set only as the constructor's last step and cleared by the destructor; the single-instance check
// and Application() both read it.
TApplication* current = nullptr;

QMessageBox::Icon IconOf(TMsgDlgType kind) {
    switch (kind) {
        case TMsgDlgType::mtInformation:
            return QMessageBox::Information;
        case TMsgDlgType::mtWarning:
            return QMessageBox::Warning;
        case TMsgDlgType::mtQuestion:
            return QMessageBox::Question;
        case TMsgDlgType::mtError:
            return QMessageBox::Critical;
    }
    // Reached only for a value outside the four listed kinds.
    return QMessageBox::NoIcon;
}

}  // namespace

TApplication::TApplication() {
    if (current != nullptr) {
        throw EInvalidOperation("An application object already exists");
    }
    // Only a host with no Qt application at all gets one made here; a host running an application
    // without widgets is refused, because widgets cannot run under it.
    if (QCoreApplication::instance() == nullptr) {
        ownedQt_ = std::make_unique<QApplication>(argc_, argv_.data());
    } else if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        throw EInvalidOperation("The host runs a Qt application without widgets");
    }
    screen_ = std::make_unique<TScreen>();
    keyPreview_ = std::make_unique<TKeyPreviewFilter>();
    QCoreApplication::instance()->installEventFilter(keyPreview_.get());
    owner_ = std::make_unique<QWidget>();
    owner_->setObjectName(QStringLiteral("Application"));
    // The program's name as its users know it (the executable's file name when it sets none).
    title_ = QGuiApplication::applicationDisplayName();
    // Set last, so a constructor that throws earlier leaves no current application and a later
    // attempt can still succeed.
    current = this;
}

TApplication::~TApplication() {
    // Forms and modules may still reach the application object while they go.
    owner_.reset();
    mainWindow_.reset();
    // The filter is removed before it is freed, and only while a Qt application still exists. An
    // owned QApplication is freed after this body, because its member is declared before the
    // others.
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeEventFilter(keyPreview_.get());
    }
    keyPreview_.reset();
    screen_.reset();
    current = nullptr;
}

TApplication* TApplication::Current() {
    return current;
}

TApplication& Application() {
    if (current == nullptr) {
        throw EInvalidOperation("No application object exists");
    }
    return *current;
}

void TApplication::CreateMainWindow() {
    if (mainWindow_) {
        return;
    }
    mainWindow_ = std::make_unique<QWidget>();
    mainWindow_->setObjectName(QStringLiteral("MainWindow"));
    mainWindow_->setWindowTitle(title_);
}

void TApplication::HandleException(QObject* sender, const std::exception& e) noexcept {
    // A silent abort ends here, reaching neither the event nor a box.
    if (dynamic_cast<const EAbort*>(&e) != nullptr) {
        return;
    }
    try {
        if (OnException) {
            OnException(sender, e);
        } else {
            ShowException(e);
        }
        return;
    } catch (const EAbort&) {
        // An abort raised by the event itself is dropped as well.
        return;
    } catch (const std::exception& inner) {
        // The exception event failed itself: the plain box is the last resort.
        try {
            ShowException(inner);
            return;
        } catch (...) {
        }
        // Reached only when the plain box failed too, so both texts go to the log.
        qCritical("Unhandled exception: %s (while handling: %s)", inner.what(), e.what());
    } catch (...) {
        qCritical("Unhandled exception in the exception event (while handling: %s)", e.what());
    }
}

void TApplication::ShowException(const std::exception& e) {
    MessageBox(QString::fromUtf8(e.what()), title_, TMsgButtons::mbOK, TMsgDlgType::mtError);
}

bool TApplication::Invoke(QObject* sender, const std::function<void()>& handler) noexcept {
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        HandleException(sender, e);
    } catch (...) {
        // Exceptions not derived from std::exception are wrapped in a runtime_error with a fixed
        // text, so the handling path always receives a std::exception.
        HandleException(sender, std::runtime_error("Unknown exception"));
    }
    // Reached only after an exception was handled, so false tells the caller that the handler did
    // not finish.
    return false;
}

void TApplication::ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

TModalResult TApplication::MessageBox(const QString& text, const QString& caption,
                                      TMsgButtons buttons, TMsgDlgType kind) {
    const TMessageBoxRequest box{text, caption, buttons, kind};
    // While a script is installed it answers in place of a real box, so no window is shown.
    if (script_ != nullptr) {
        return script_->AnswerMessageBox(box);
    }
    return RunMessageBox(box);
}

TModalResult TApplication::RunMessageBox(const TMessageBoxRequest& box) {
    // Only mbYesNo gives two buttons; every other value shows a single OK button.
    const QMessageBox::StandardButtons buttons =
        box.buttons == TMsgButtons::mbYesNo ? QMessageBox::Yes | QMessageBox::No
                                            : QMessageBox::StandardButtons(QMessageBox::Ok);
    QMessageBox dialog(IconOf(box.kind), box.caption, box.text, buttons);
    // Held as a local, so it lives across exec and its destructor runs only after the box has
    // closed.
    const TFocusReturn focusReturn(PrepareDialog(dialog));
    switch (dialog.exec()) {
        case QMessageBox::Ok:
            return TModalResult::mrOk;
        case QMessageBox::Yes:
            return TModalResult::mrYes;
        case QMessageBox::No:
            return TModalResult::mrNo;
        default:
            return DefaultAnswer(box.buttons);  // closed without a button
    }
}

int TApplication::ExecDialog(QDialog& dialog) {
    TModalRun run = BeginModal(dialog);
    // A dialog the script does not admit is never shown, and the caller sees Rejected.
    if (!run.Allowed()) {
        return QDialog::Rejected;
    }
    const TFocusReturn focusReturn(PrepareDialog(dialog));
    // Started only after the dialog is prepared, immediately before it runs.
    run.Start();
    return dialog.exec();
}

TModalRun TApplication::BeginModal(QWidget& window) {
    if (script_ == nullptr) {
        // Without a script, a default-constructed run is returned.
        return TModalRun();
    }
    return script_->AdmitModal(window);
}

void TApplication::InstallScript(TDialogScript* script) {
    // Installing the same script again is accepted; installing a different one while a script is
    // in place throws.
    if (script_ != nullptr && script_ != script) {
        throw EInvalidOperation("A dialog script is already installed");
    }
    script_ = script;
}

void TApplication::RemoveScript(TDialogScript* script) {
    // Removing a script that is not the installed one does nothing, so a late removal cannot clear
    // another script's installation.
    if (script_ == script) {
        script_ = nullptr;
    }
}

void TApplication::ScriptFailure(const QString& failure) {
    if (script_ != nullptr) {
        script_->Fail(failure);
    } else {
        qWarning("Dialog script: %s", qPrintable(failure));
    }
}

}  // namespace kavro::platform
