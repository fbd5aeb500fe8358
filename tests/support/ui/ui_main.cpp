// Test entry for widget tests: one QApplication, headless unless told otherwise.
#include "app/EnregistreFenetres.h"
#include "common/Module1.h"
#include "DemarrageTest.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <clocale>

char SeparateurAuDemarrage = 0;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // QApplication has set the C library's locale from the environment, as in the
    // program; the tests then run under the point unless one sets another locale.
    SeparateurAuDemarrage = Module1::SeparateurDecimal();
    std::setlocale(LC_NUMERIC, "C");
    // The windows of every part, as the program registers them at start-up.
    EnregistreFenetres();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
