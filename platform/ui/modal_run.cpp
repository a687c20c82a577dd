/*
 * Builds and drives the scripted runs of modal windows. A scripted run shares its State with a
 * queued call that runs the action once the window's loop starts. The ran and finished flags keep
 * the action from running twice or after the run object is gone. Failures go to the current
 * application object and are dropped when there is none.
 */
#include "platform/ui/modal_run.h"

#include <QMetaObject>
#include <exception>

#include "platform/ui/application.h"

namespace kavro::platform {

namespace {

void ReportFailure(const QString& message) {
    if (TApplication* app = TApplication::Current()) {
        app->ScriptFailure(message);
    }
}

}  // namespace

QString WindowName(const QWidget& window) {
    if (!window.objectName().isEmpty()) {
        return window.objectName();
    }
    return QString::fromLatin1(window.metaObject()->className());
}

TModalRun TModalRun::Refused() {
    TModalRun run;
    run.allowed_ = false;
    return run;
}

TModalRun TModalRun::Scripted(QWidget& window, TModalAction action) {
    TModalRun run;
    run.state_ = std::make_shared<State>();
    run.state_->window = &window;
    run.state_->name = WindowName(window);
    run.state_->action = std::move(action);
    return run;
}

TModalRun TModalRun::ScriptedClosingItself(QWidget& window) {
    TModalRun run = Scripted(window, [](QWidget& shown) {
        ReportFailure(QStringLiteral("modal window %1 waited instead of closing itself")
                          .arg(WindowName(shown)));
    });
    // The flag only stops the destructor from reporting; reaching the loop runs the action above,
    // which reports the failure instead.
    run.state_->closesItself = true;
    return run;
}

TModalRun::TModalRun(TModalRun&& other) noexcept
    : allowed_(other.allowed_), state_(std::move(other.state_)) {}

TModalRun::~TModalRun() {
    if (!state_) {
        return;
    }
    state_->finished = true;
    if (!state_->ran && !state_->closesItself) {
        ReportFailure(QStringLiteral("modal window %1 closed before its scripted action ran")
                          .arg(state_->name));
    }
}

void TModalRun::Start() {
    if (!state_ || !state_->window) {
        return;
    }
    // The queued lambda holds its own copy of the shared state, so it stays valid after this run
    // object is destroyed, and the finished flag then makes it do nothing.
    std::shared_ptr<State> state = state_;
    QMetaObject::invokeMethod(
        state->window.data(), [state] { RunAction(state); }, Qt::QueuedConnection);
}

void TModalRun::RunAction(const std::shared_ptr<State>& state) {
    if (state->finished || !state->window || state->ran) {
        return;
    }
    // Set before the action so that a second queued call, from Start being called again, returns
    // at once.
    state->ran = true;
    try {
        state->action(*state->window);
    } catch (const std::exception& e) {
        ReportFailure(QStringLiteral("the scripted action on modal window %1 threw: %2")
                          .arg(state->name, QString::fromUtf8(e.what())));
    } catch (...) {
        ReportFailure(
            QStringLiteral("the scripted action on modal window %1 threw").arg(state->name));
    }
    // The window is checked again because the action may have destroyed it, which clears the
    // QPointer.
    if (state->window && state->window->isVisible() && !state->finished) {
        ReportFailure(
            QStringLiteral("the scripted action left modal window %1 open").arg(state->name));
        // Hiding ends the window's loop; the window then reports that it was cancelled.
        state->window->hide();
    }
}

}  // namespace kavro::platform
