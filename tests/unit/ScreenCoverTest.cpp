// The rectangle the tank covers when a screen reports no size, or a size the X screen no longer has.
#include <QRect>
#include <QSize>
#include <gtest/gtest.h>

#include "desktop/ScreenCover.h"

TEST(ScreenCover, AScreenWithoutASizeIsCoveredAtTheXScreensSize) {
    struct Case {
        const char* what;
        QRect screen;
        QSize xScreen;
        qreal dpr;
        QRect covered;
    };
    const Case cases[] = {
        {"a screen with a mode", QRect(0, 0, 1280, 800), QSize(1280, 800), 1, QRect(0, 0, 1280, 800)},
        {"a second screen, right of the first", QRect(1280, 0, 1024, 768), QSize(2304, 800), 1,
         QRect(1280, 0, 1024, 768)},
        {"no mode: no size at all", QRect(0, 0, 0, 0), QSize(1024, 768), 1, QRect(0, 0, 1024, 768)},
        {"no mode: a width without a height", QRect(0, 0, 1024, 0), QSize(1024, 768), 1,
         QRect(0, 0, 1024, 768)},
        {"no screen at all", QRect(), QSize(800, 600), 1, QRect(0, 0, 800, 600)},
        {"nothing has a size (not on X)", QRect(), QSize(), 1, QRect()},
        {"not on X: the screen as Qt has it", QRect(0, 0, 1280, 800), QSize(), 1, QRect(0, 0, 1280, 800)},
        // Qt keeps a screen's last size when its mode is lost while the program runs.
        {"mode lost, the X screen shrunk", QRect(0, 0, 1024, 768), QSize(800, 600), 1, QRect(0, 0, 800, 600)},
        {"mode lost, the X screen narrower only", QRect(0, 0, 1024, 768), QSize(900, 768), 1,
         QRect(0, 0, 900, 768)},
        {"mode lost, the X screen as large as before", QRect(0, 0, 1024, 768), QSize(1024, 768), 1,
         QRect(0, 0, 1024, 768)},
        // At a device pixel ratio Qt gives the size in device-independent pixels, the corner in
        // device pixels.
        {"ratio 2", QRect(0, 0, 640, 400), QSize(1280, 800), 2, QRect(0, 0, 640, 400)},
        {"ratio 2, a second screen right of the first", QRect(1280, 0, 512, 384), QSize(2304, 800), 2,
         QRect(1280, 0, 512, 384)},
        {"ratio 1.5, the size rounded up", QRect(0, 0, 911, 512), QSize(1366, 768), 1.5,
         QRect(0, 0, 911, 512)},
        {"ratio 2, mode lost, the X screen shrunk", QRect(0, 0, 512, 384), QSize(800, 600), 2,
         QRect(0, 0, 400, 300)},
        {"ratio 2, no mode", QRect(), QSize(1280, 800), 2, QRect(0, 0, 640, 400)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(desktop::CoveringRect(c.screen, c.xScreen, c.dpr), c.covered);
    }
}
