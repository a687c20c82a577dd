// One run of a modal window as the application object allows it. In normal use every run is
// allowed and nothing else happens. Under a dialog script a run is allowed only when the script
// expects a modal window; its scripted action is then posted to the window's loop and, if the
// action leaves the window open, the window is hidden so that the loop ends instead of hanging.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

namespace kavro::platform {

using TModalAction = std::function<void(QWidget& window)>;

class TModalRun {
  public:
    // A run in normal use.
    TModalRun() = default;
    // A run that the script refused: the caller does not show the window.
    static TModalRun Refused();
    // A run whose loop gets `action` as its first event.
    static TModalRun Scripted(QWidget& window, TModalAction action);
    // A scripted run of a window that must close itself while it is being shown, before its loop
    // runs; reaching the loop is the failure.
    static TModalRun ScriptedClosingItself(QWidget& window);

    TModalRun(TModalRun&& other) noexcept;
    TModalRun& operator=(TModalRun&&) = delete;
    TModalRun(const TModalRun&) = delete;
    // A scripted run whose action never ran (the window closed before its loop) is a failure.
    ~TModalRun();

    bool Allowed() const { return allowed_; }

    // Posts the scripted action; call before showing the window, then run the window's loop.
    void Start();

  private:
    struct State {
        QPointer<QWidget> window;
        QString name;
        TModalAction action;
        bool ran = false;
        bool finished = false;
        bool closesItself = false;
    };
    static void RunAction(const std::shared_ptr<State>& state);

    bool allowed_ = true;
    std::shared_ptr<State> state_;
};

// The name a window goes by in script messages: its object name, else its class name.
QString WindowName(const QWidget& window);

}  // namespace kavro::platform
