// The rectangle the tank covers when a screen reports no size.
#include <QRect>
#include <QSize>
#include <gtest/gtest.h>

#include "desktop/ScreenCover.h"

TEST(ScreenCover, AScreenWithoutASizeIsCoveredAtTheXScreensSize) {
    struct Case {
        const char* what;
        QRect screen;
        QSize xScreen;
        QRect covered;
    };
    const Case cases[] = {
        {"a screen with a mode", QRect(0, 0, 1280, 800), QSize(1280, 800), QRect(0, 0, 1280, 800)},
        {"a second screen, right of the first", QRect(1280, 0, 1024, 768), QSize(2304, 800),
         QRect(1280, 0, 1024, 768)},
        {"no mode: no size at all", QRect(0, 0, 0, 0), QSize(1024, 768), QRect(0, 0, 1024, 768)},
        {"no mode: a width without a height", QRect(0, 0, 1024, 0), QSize(1024, 768), QRect(0, 0, 1024, 768)},
        {"no screen at all", QRect(), QSize(800, 600), QRect(0, 0, 800, 600)},
        {"nothing has a size (not on X)", QRect(), QSize(), QRect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::CoveringRect(c.screen, c.xScreen), c.covered);
    }
}
