/*
 * Checks each message box and modal window the application reports against a queue of expectations
 * taken in order. AnswerMessageBox and AdmitModal each pop the front expectation before comparing.
 * A mismatch therefore consumes its expectation, and the next arrival is checked against the one
 * after it. Every mismatch goes through Fail, which logs it, keeps it in Failures and passes it to
 * the sink. The destructor turns expectations never met into failures and uninstalls the script.
 */
#include "platform/ui/dialog_script.h"

#include <QDebug>

#include "platform/ui/application.h"

namespace kavro::platform {

TDialogScript::TDialogScript(TFailureSink sink) : sink_(std::move(sink)) {
    Application().InstallScript(this);
}

TDialogScript::~TDialogScript() {
    while (!queue_.empty()) {
        Fail(QStringLiteral("%1 never appeared").arg(Describe(queue_.front())));
        queue_.pop_front();
    }
    // The application object may already be gone when the script is destroyed; then there is
    // nothing to uninstall from.
    if (TApplication* app = TApplication::Current()) {
        app->RemoveScript(this);
    }
}

void TDialogScript::ExpectMessageBox(const QString& text, TModalResult answer) {
    queue_.push_back(Expectation{false, text, answer, {}});
}

void TDialogScript::ExpectModal(TModalAction action) {
    ExpectModal(QString(), std::move(action));
}

void TDialogScript::ExpectModal(const QString& window, TModalAction action) {
    queue_.push_back(Expectation{true, window, TModalResult::mrNone, std::move(action)});
}

void TDialogScript::ExpectModalClosingItself(const QString& window) {
    Expectation expectation{true, window, TModalResult::mrNone, {}};
    // Set after construction because the braced list fills only the first four members.
    expectation.closesItself = true;
    queue_.push_back(std::move(expectation));
}

QString TDialogScript::Describe(const Expectation& expectation) {
    if (expectation.modal) {
        return expectation.text.isEmpty()
                   ? QStringLiteral("the expected modal window")
                   : QStringLiteral("the expected modal window %1").arg(expectation.text);
    }
    return QStringLiteral("the expected message box \"%1\"").arg(expectation.text);
}

TModalResult TDialogScript::AnswerMessageBox(const TMessageBoxRequest& box) {
    // Recorded before any check, so Boxes also lists the boxes that failed.
    boxes_.push_back(box);
    // For a Yes/No box the fallback is mrNo; for an OK box it is mrOk.
    const TModalResult fallback = DefaultAnswer(box.buttons);
    if (queue_.empty()) {
        Fail(QStringLiteral("unexpected message box \"%1\"").arg(box.text));
        return fallback;
    }
    const Expectation next = queue_.front();
    queue_.pop_front();
    if (next.modal) {
        Fail(QStringLiteral("message box \"%1\" appeared instead of %2")
                 .arg(box.text, Describe(next)));
        return fallback;
    }
    if (next.text != box.text) {
        Fail(QStringLiteral("message box \"%1\" appeared instead of %2")
                 .arg(box.text, Describe(next)));
        return fallback;
    }
    // An OK-only box expected to be answered mrYes fails here and is answered mrOk.
    if (!IsButtonOf(next.answer, box.buttons)) {
        Fail(QStringLiteral("message box \"%1\" has no button %2")
                 .arg(box.text, ModalResultName(next.answer)));
        return fallback;
    }
    return next.answer;
}

TModalRun TDialogScript::AdmitModal(QWidget& window) {
    const QString name = WindowName(window);
    if (queue_.empty()) {
        Fail(QStringLiteral("unexpected modal window %1").arg(name));
        return TModalRun::Refused();
    }
    Expectation next = queue_.front();
    queue_.pop_front();
    // An empty name matches any window. The class name is compared after its last colon, so a
    // class TFoo in namespace a::b is matched by "TFoo".
    const bool sameWindow =
        next.text.isEmpty() || next.text == window.objectName() ||
        next.text == QString::fromLatin1(window.metaObject()->className()).section(u':', -1);
    if (!next.modal || !sameWindow) {
        Fail(QStringLiteral("modal window %1 appeared instead of %2").arg(name, Describe(next)));
        return TModalRun::Refused();
    }
    // Reached only once both the kind and the name match.
    if (next.closesItself) {
        return TModalRun::ScriptedClosingItself(window);
    }
    return TModalRun::Scripted(window, std::move(next.action));
}

void TDialogScript::Fail(const QString& failure) {
    qWarning("Dialog script: %s", qPrintable(failure));
    failures_.append(failure);
    if (sink_) {
        sink_(failure);
    }
}

}  // namespace kavro::platform
