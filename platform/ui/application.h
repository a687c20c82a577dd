// The library's application object: the one place where events from Qt reach the library's
// handlers, where unhandled exceptions end, and through which message boxes and modal windows run.
//
// A host that already runs a Qt application shares it; a host without one gets a QApplication made
// and owned here. Exactly one application object exists at a time; Application() returns it.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <exception>
#include <functional>
#include <memory>

#include "platform/ui/dialogs.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/modal_run.h"
#include "platform/ui/screen.h"

class QApplication;
class QDialog;

namespace kavro::platform {

class TDialogScript;
class TKeyPreviewFilter;

using TExceptionEvent = std::function<void(QObject* sender, const std::exception& e)>;

class TApplication {
  public:
    // Throws EInvalidOperation when another application object exists, or when the process runs
    // a Qt application that is not a widget application.
    TApplication();
    // Frees the owned forms and modules first, then the main window, then an owned QApplication.
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // The application object of the process, or nullptr.
    static TApplication* Current();

    // True when this object made the QApplication itself (the host had none).
    bool OwnsQtApplication() const { return ownedQt_ != nullptr; }

    // Parent of the long-lived objects (global forms, data module); never shown.
    QWidget* Owner() const { return owner_.get(); }

    // The main window, or nullptr before CreateMainWindow.
    QWidget* MainWindow() const { return mainWindow_.get(); }
    void CreateMainWindow();

    QString Title() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }

    // The unhandled-exception event. Before one is installed, exceptions are shown in a plain
    // error box with their text.
    TExceptionEvent OnException;

    // Drops the silent abort; hands every other exception to OnException. Never throws: an
    // exception raised by the event itself is shown in the plain box.
    void HandleException(QObject* sender, const std::exception& e) noexcept;
    // The plain error box with the exception's text.
    void ShowException(const std::exception& e);

    // Runs a handler called from Qt; any exception goes to HandleException. True when the
    // handler ended normally.
    bool Invoke(QObject* sender, const std::function<void()>& handler) noexcept;

    // Handles the pending events once.
    void ProcessMessages();

    // A message box; returns the pressed button (under a dialog script, the scripted answer).
    TModalResult MessageBox(const QString& text, const QString& caption, TMsgButtons buttons,
                            TMsgDlgType kind);

    // Runs a Qt dialog modally (file, print dialogs); under a dialog script the scripted action
    // answers it. Returns the dialog's result code.
    int ExecDialog(QDialog& dialog);

    // Asks whether and how a modal window runs; forms call it from ShowModal.
    TModalRun BeginModal(QWidget& window);

    TScreen& Screen() { return *screen_; }

    // Dialog script hooks (see dialog_script.h).
    void InstallScript(TDialogScript* script);
    void RemoveScript(TDialogScript* script);
    TDialogScript* Script() const { return script_; }
    // A failure found while running a scripted window; without a script it is only logged.
    void ScriptFailure(const QString& failure);

  private:
    TModalResult RunMessageBox(const TMessageBoxRequest& box);

    // The arguments of an owned QApplication must outlive it: declared before it.
    int argc_ = 1;
    std::array<char, 8> arg0_{"kavro"};
    std::array<char*, 2> argv_{arg0_.data(), nullptr};
    std::unique_ptr<QApplication> ownedQt_;

    std::unique_ptr<TScreen> screen_;
    std::unique_ptr<TKeyPreviewFilter> keyPreview_;
    std::unique_ptr<QWidget> owner_;
    std::unique_ptr<QWidget> mainWindow_;
    QString title_;
    TDialogScript* script_ = nullptr;  // not owned: the script installs and removes itself
};

// The application object; throws EInvalidOperation when there is none.
TApplication& Application();

}  // namespace kavro::platform
