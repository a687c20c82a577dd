// The report kit's test program: a widget application on the offscreen platform with the
// library's application object, which the print dialog runs through.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/ui/application.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication qt(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    kavro::platform::TApplication app;
    return RUN_ALL_TESTS();
}
