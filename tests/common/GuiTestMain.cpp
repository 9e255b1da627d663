#include "base/ProcessSetup.h"
#include "common/ExpectedBreach.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Widget tests never need a display or a sound card.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // The program's own process settings: its media back end, no graphics drivers.
    ProcessSetup::Prepare();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ExpectedBreach::FailTestsOnBreach();
    return RUN_ALL_TESTS();
}
