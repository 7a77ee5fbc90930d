#include <QApplication>

#include "app/AquariumApp.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    CAquariumApp theApp;
    int exitCode = 0;
    if (!theApp.InitInstance(argc, argv, exitCode)) return exitCode;
    const int code = app.exec();
    theApp.m_frame.reset();
    return code;
}
