// A window pushed against the edge of the work area lies on it to the device pixel at any scale: Qt
// puts a window of the program's pixels at its corner and its size times the scale, each rounded, so
// the program's pixels nearest to an edge can put the window's last row on a panel beyond it.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <gtest/gtest.h>

#include <string>

#include "desktop/WorkAreaFit.h"

namespace {

std::string Text(const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" + std::to_string(r.x()) + "+" +
           std::to_string(r.y());
}

// The work area as the server has it, and where the program's pixels lie in it.
desktop::WorkArea Area(const QRect& device, qreal ratio, const QPoint& corner = QPoint()) {
    return {desktop::LogicalWithin(device, ratio, corner), device, ratio, corner};
}

}  // namespace

// The program's pixels within the work area: the edges rounded inwards, never to the nearest (Qt's
// 606, 505 and 528 for the first three reach a pixel past the panel's edge).
TEST(WorkAreaPlacement, TheWorkAreaInTheProgramsPixelsLiesWithinTheDevicesOne) {
    struct Case {
        const char* what;
        QRect device;
        qreal ratio;
        QPoint corner;
        QRect logical;
    };
    const Case cases[] = {
        {"1280 x 800 less a 43 px panel, 125 %", QRect(0, 0, 1280, 757), 1.25, {}, QRect(0, 0, 1024, 605)},
        {"the same at 150 %", QRect(0, 0, 1280, 757), 1.5, {}, QRect(0, 0, 853, 504)},
        {"1920 x 1080 less jwm's tray, 200 %", QRect(0, 0, 1920, 1055), 2, {}, QRect(0, 0, 960, 527)},
        {"a second screen, right of the first",
         QRect(1280, 0, 1920, 1055),
         2,
         {1280, 0},
         QRect(1280, 0, 960, 527)},
        {"a panel at the top, 125 %", QRect(0, 30, 1366, 738), 1.25, {}, QRect(0, 24, 1092, 590)},
        {"scale 1", QRect(0, 0, 1280, 757), 1, {}, QRect(0, 0, 1280, 757)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Text(desktop::LogicalWithin(c.device, c.ratio, c.corner)), Text(c.logical));
    }
}

// A window is moved as little as it must for its frame, as the manager draws it around the window
// the server shows, to lie on the work area; one larger than the area keeps its caption on it.
TEST(WorkAreaPlacement, AWindowsFrameLiesOnTheWorkAreaToTheDevicePixel) {
    struct Case {
        const char* what;
        QRect device;
        qreal ratio;
        QPoint corner;
        QMargins deviceFrame;
        QRect wanted;
        QPoint placed;
    };
    const Case cases[] = {
        // 566, Qt's bottom less the bar's height, shows it at 708 to 757, on the panel.
        {"the tool bar at the pointer, low on the screen, 125 %",
         QRect(0, 0, 1280, 757),
         1.25,
         {},
         {},
         QRect(240, 624, 405, 40),
         QPoint(240, 565)},
        // Its frame is 27 + 4 device pixels high, its client 1022: one place only holds it.
        {"a dialog as tall as jwm's work area, 200 %",
         QRect(0, 0, 1920, 1055),
         2,
         {},
         QMargins(4, 27, 4, 4),
         QRect(475, 20, 485, 511),
         QPoint(473, 14)},
        {"a chooser over an owner moved to the bottom right, 150 %",
         QRect(0, 0, 1280, 757),
         1.5,
         {},
         QMargins(1, 20, 1, 1),
         QRect(700, 400, 300, 200),
         QPoint(552, 304)},
        {"taller than the area: its caption on it, 200 %",
         QRect(0, 0, 1920, 1055),
         2,
         {},
         QMargins(4, 27, 4, 4),
         QRect(475, 100, 485, 600),
         QPoint(473, 14)},
        {"already on the area: where it is",
         QRect(1280, 0, 1920, 1055),
         1.5,
         {1280, 0},
         QMargins(4, 27, 4, 4),
         QRect(2000, 300, 400, 300),
         QPoint(2000, 300)},
        {"past the left and top edges, 125 %",
         QRect(0, 30, 1280, 770),
         1.25,
         {},
         QMargins(3, 21, 3, 3),
         QRect(-5, 10, 200, 100),
         QPoint(2, 41)},
        {"scale 1",
         QRect(0, 0, 1280, 757),
         1,
         {},
         QMargins(1, 20, 1, 1),
         QRect(1100, 700, 300, 200),
         QPoint(979, 556)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const desktop::WorkArea area = Area(c.device, c.ratio, c.corner);
        const QMargins frame(1, 1, 1, 1);  // the program's reckoning; the device frame decides
        const QRect placed = desktop::KeepOnWorkArea(c.wanted, frame, c.deviceFrame, area);
        EXPECT_EQ(Text(placed), Text(QRect(c.placed, c.wanted.size())));
    }
}
