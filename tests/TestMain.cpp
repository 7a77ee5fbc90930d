// Window and rendering tests need one QApplication for the whole run.
#include <QApplication>
#include <gtest/gtest.h>

#include "TestEnv.h"

int main(int argc, char** argv) {
    testenv::UseScratchHome("render");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
