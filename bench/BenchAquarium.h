#pragma once
// The aquarium as a bench starts it, the way main() does: the session-bus check before any thread,
// the application and its window, then a wait of up to 20 s for the first frame. The program's own
// options are not passed on: the bench drives the frames itself.
#include <QApplication>
#include <QElapsedTimer>

#include "app/AquariumApp.h"
#include "platform/SessionBus.h"

struct BenchAquarium {
    explicit BenchAquarium(char** argv)
        : app((static_cast<void>(platform::RefuseUnreachableSessionBus()), argc), argv) {
        started = theApp.InitInstance(argc, argv, exitCode);
    }
    // What main() would return when the start failed.
    int FailedStart() const { return exitCode ? exitCode : 1; }
    // The view, once it has drawn its first frame or 20 s have passed.
    CAquariumWnd& WaitForFirstFrame() {
        CAquariumWnd& view = theApp.m_frame->m_wndView;
        QElapsedTimer wait;
        wait.start();
        while (view.Scene().Stats().FrameCount() == 0 && wait.elapsed() < 20000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        return view;
    }

    int argc = 1;  // before the application, which keeps a reference to it
    QApplication app;
    CAquariumApp theApp;
    int exitCode = 0;
    bool started = false;
};
