// Drives the real libshippingdetails.so as a host does: dlopen, DBSync, Ex_F_RShippingDetails,
// LibExit, dlclose. This program shares its QApplication and the database engine with the library
// and nothing else, so windows are found and answered through Qt alone.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication qt(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
