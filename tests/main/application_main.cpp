// Main of the test programs whose forms run through the library's application object (message
// boxes, the print dialog): a widget application on the offscreen platform with that object.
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
