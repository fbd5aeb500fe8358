// Test entry for widget tests: one QApplication, headless unless told otherwise.
#include "app/EnregistreFenetres.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The windows of every part, as the program registers them at start-up.
    EnregistreFenetres();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
