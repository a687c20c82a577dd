// Shared pieces of the ui tests: a fixture whose dialog script fails the case on any unexpected
// box or modal window, and helpers for focus and deferred deletion.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QWidget>
#include <memory>
#include <ostream>

#include "platform/ui/application.h"
#include "platform/ui/dialog_script.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace kavro::platform::test {

class UiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        script_ = std::make_unique<TDialogScript>(
            [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); });
    }
    void TearDown() override {
        script_.reset();
        Application().OnException = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    TDialogScript& Script() { return *script_; }

  private:
    std::unique_ptr<TDialogScript> script_;
};

// Shows a window and makes it the active one, so that focus and keys behave as on a desktop.
inline void ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(window.isActiveWindow());
}

// Runs the deletions that Qt defers until control is back in the event loop.
inline void RunDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace kavro::platform::test
