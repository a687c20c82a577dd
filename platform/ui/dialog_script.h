// Scripted answers for message boxes and modal windows, so that tests drive the library without a
// display and without waiting. A test states, in order, what the next box or modal window will be
// and how to answer it. Anything that arrives unannounced or differs from what was announced is
// recorded as a failure and answered with the default (the safe button of a box; a modal window is
// not shown and ends as cancelled), so a wrong path fails the test instead of hanging it.
//
// While a script lives it is installed on the application object; one script at a time.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <functional>
#include <vector>

#include "platform/ui/dialogs.h"
#include "platform/ui/modal_run.h"

namespace kavro::platform {

class TDialogScript {
  public:
    using TFailureSink = std::function<void(const QString& failure)>;

    // `sink` hears every failure as it happens (a test passes one that fails the test case).
    explicit TDialogScript(TFailureSink sink = {});
    // Expectations still waiting are failures.
    ~TDialogScript();
    TDialogScript(const TDialogScript&) = delete;
    TDialogScript& operator=(const TDialogScript&) = delete;

    // The next thing to appear is a message box with exactly this text; press `answer`.
    void ExpectMessageBox(const QString& text, TModalResult answer);
    // The next thing to appear is a modal window (named `window` by object or class name, when
    // given); run `action` on it once its loop runs. The action must close it.
    void ExpectModal(TModalAction action);
    void ExpectModal(const QString& window, TModalAction action);

    // The next thing to appear is a modal window that closes itself while it is being shown.
    void ExpectModalClosingItself(const QString& window);

    bool Pending() const { return !queue_.empty(); }
    const QStringList& Failures() const { return failures_; }
    // Every box that appeared, expected or not, in order.
    const std::vector<TMessageBoxRequest>& Boxes() const { return boxes_; }

    // Called by the application object.
    TModalResult AnswerMessageBox(const TMessageBoxRequest& box);
    TModalRun AdmitModal(QWidget& window);
    void Fail(const QString& failure);

  private:
    struct Expectation {
        bool modal = false;
        QString text;  // box text, or the window's name (empty: any window)
        TModalResult answer = TModalResult::mrNone;
        TModalAction action;
        bool closesItself = false;
    };
    static QString Describe(const Expectation& expectation);

    std::deque<Expectation> queue_;
    QStringList failures_;
    std::vector<TMessageBoxRequest> boxes_;
    TFailureSink sink_;
};

}  // namespace kavro::platform
