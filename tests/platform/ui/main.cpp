// The test program of the ui and language parts: a widget application on the offscreen platform,
// shared by every case through one application object of the library.
//
// Started with --own-qt-application it checks instead that the application object makes (and
// frees) a QApplication of its own when the process has none, and exits with 0 on success.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstring>

#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace {

int CheckOwnQtApplication() {
    using kavro::platform::TApplication;
    if (QCoreApplication::instance() != nullptr) {
        std::puts("a Qt application exists before the test");
        return 1;
    }
    {
        TApplication app;
        if (!app.OwnsQtApplication() || qobject_cast<QApplication*>(qApp) == nullptr) {
            std::puts("the application object did not make a widget application");
            return 1;
        }
        // Widgets work on the application it made.
        auto* form = kavro::platform::TForm::Create<kavro::platform::TForm>(app.Owner());
        form->SetCaption(QStringLiteral("own"));
        if (form->Caption() != QStringLiteral("own")) {
            return 1;
        }
    }
    if (QCoreApplication::instance() != nullptr) {
        std::puts("the owned Qt application outlived the application object");
        return 1;
    }
    std::puts("own Qt application: ok");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--own-qt-application") == 0) {
            return CheckOwnQtApplication();
        }
    }
    QApplication qt(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    kavro::platform::TApplication app;  // the library's, sharing the host's (this program's) one
    return RUN_ALL_TESTS();
}
