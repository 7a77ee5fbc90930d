// The tank's own cursors at a device pixel ratio above 1, as the X server shows them: they grow with
// the screen, as the system's pointer does, instead of staying at their pictures' size.
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <cmath>

#include "TestEnv.h"

// After Qt: Xlib's macros would rename Qt's enumerators.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace {

struct Shown {
    int width = 0, height = 0, hotX = 0, hotY = 0;
};

// The cursor the server shows with the pointer in the middle of the screen, once it is one of at
// least `least` pixels a side (the desktop's arrow is smaller), or what it last was.
Shown CursorOverTheTank(Display* display, int least, QProcess& program) {
    const int screen = DefaultScreen(display);
    Shown shown;
    QElapsedTimer waited;
    waited.start();
    for (int step = 0; waited.elapsed() < 60000 && program.state() == QProcess::Running; ++step) {
        // The pointer moves a little, as a hand on the mouse does, so the window sees it.
        XWarpPointer(display, None, RootWindow(display, screen), 0, 0, 0, 0,
                     DisplayWidth(display, screen) / 2 + step % 2, DisplayHeight(display, screen) / 2);
        XSync(display, False);
        if (XFixesCursorImage* image = XFixesGetCursorImage(display)) {
            shown = {image->width, image->height, image->xhot, image->yhot};
            XFree(image);
            if (shown.width >= least) break;
        }
        QThread::msleep(100);
    }
    return shown;
}

}  // namespace

TEST(HiDpi, TheTanksCursorsScaleWithTheScreensPixelRatio) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    int event = 0, error = 0;
    ASSERT_TRUE(XFixesQueryExtension(display, &event, &error));
    // The net's cursor is 32 pixels a side with its hot spot in the middle (the net is the tool at
    // the start); at twice the pixels it is 64 with the hot spot in the same place, and so at one and
    // a half. The X server takes the hot spot in the picture's pixels.
    Shown atOne;
    for (const double scale : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(scale);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString root = QString::fromStdString(testenv::MakeScratchDir("hidpi"));
        env.insert("XDG_CACHE_HOME", root);
        env.insert("XDG_RUNTIME_DIR", root);
        env.insert("QUELVANE_MESSAGES", "stderr");
        env.insert("QT_SCALE_FACTOR", QString::number(scale));
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QUELVANE_EXE, {"--frames", "100000"});
        ASSERT_TRUE(program.waitForStarted(10000));
        const Shown shown = CursorOverTheTank(display, 32, program);
        program.terminate();
        if (!program.waitForFinished(20000)) program.kill();
        program.waitForFinished(5000);
        EXPECT_EQ(shown.width, std::lround(32 * scale));
        EXPECT_EQ(shown.height, std::lround(32 * scale));
        if (scale == 1) {
            atOne = shown;
        } else {
            EXPECT_EQ(shown.hotX, std::lround(atOne.hotX * scale));
            EXPECT_EQ(shown.hotY, std::lround(atOne.hotY * scale));
        }
    }
    XCloseDisplay(display);
}
