// Test main for the window layer: one QApplication for all tests (offscreen).
#include <gtest/gtest.h>

#include <QApplication>

#include "hilfen.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    PlattformhinweiseStill();
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
