// The round-thumb slider, painted into pictures and read back pixel by pixel, and driven with mouse
// and key events.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <cstdint>
#include <vector>

#include "QtTestSupport.h"
#include "ui/RoundSlider.h"

namespace {

using qttest::Keep;
using qttest::Key;
using qttest::Mouse;
using qttest::WaitFor;

// ---------------------------------------------------------------------------------------------------
// Round-thumb slider
// ---------------------------------------------------------------------------------------------------

QImage Paint(CRoundSlider& s) {
    // The slider is drawn straight into an image of its own size, so it need not be shown first.
    // The fill is a colour none of the tests expect, so a pixel DrawItem leaves untouched cannot
    // pass for a painted one. RGB32 has no alpha of its own and reads back opaque, which lets
    // pixel() be compared directly with qRgb().
    QImage picture(s.size(), QImage::Format_RGB32);
    picture.fill(QColor(10, 20, 30));
    QPainter p(&picture);
    s.DrawItem(p);
    return picture;
}

TEST(RoundSlider, ColoursAndBrushesFromConstruction) {
    CRoundSlider s(Qt::Vertical);
    EXPECT_EQ(s.m_baseColor, QColor(210, 210, 210));
    for (const QColor& c :
         {s.m_thumbRimColor, s.m_channelBottomRightColor, s.m_channelTopLeftColor, s.m_markerColor})
        EXPECT_EQ(c, QColor(0, 128, 0));
}

// Each 7-pixel marker keeps one pixel clear of the bar's edges: 92 + 7 = 99 of 100 along the bar,
// 22 + 7 = 29 of 30 across it. Only ticks above or left move the markers to the far side; no ticks
// and ticks on both sides place them as ticks below or right do.
TEST(RoundSlider, EndMarkersSitOppositeTheTicks) {
    struct Case {
        Qt::Orientation orientation;
        QSlider::TickPosition ticks;
        QRect white, green;  // for a 100 x 30 (horizontal) or 30 x 100 (vertical) bar
    };
    const Case cases[] = {
        {Qt::Horizontal, QSlider::TicksBelow, QRect(1, 1, 7, 7), QRect(92, 1, 7, 7)},
        {Qt::Horizontal, QSlider::NoTicks, QRect(1, 1, 7, 7), QRect(92, 1, 7, 7)},
        {Qt::Horizontal, QSlider::TicksAbove, QRect(1, 22, 7, 7), QRect(92, 22, 7, 7)},
        {Qt::Horizontal, QSlider::TicksBothSides, QRect(1, 1, 7, 7), QRect(92, 1, 7, 7)},
        {Qt::Vertical, QSlider::TicksRight, QRect(1, 1, 7, 7), QRect(1, 92, 7, 7)},
        {Qt::Vertical, QSlider::TicksLeft, QRect(22, 1, 7, 7), QRect(22, 92, 7, 7)},
        {Qt::Vertical, QSlider::TicksBothSides, QRect(1, 1, 7, 7), QRect(1, 92, 7, 7)},
    };
    for (const Case& c : cases) {
        // Gives each case a number of its own in a failure message: horizontal is 1 and ticks
        // below 2, so that case reads 12, and vertical with ticks left reads 21.
        SCOPED_TRACE(int(c.orientation) * 10 + int(c.ticks));
        CRoundSlider s(c.orientation);
        s.resize(c.orientation == Qt::Horizontal ? QSize(100, 30) : QSize(30, 100));
        s.setTickPosition(c.ticks);
        EXPECT_EQ(s.MinMarkerRect(), c.white);
        EXPECT_EQ(s.MaxMarkerRect(), c.green);
        const QImage picture = Paint(s);
        EXPECT_EQ(picture.pixel(c.white.center()), qRgb(255, 255, 255));
        EXPECT_EQ(picture.pixel(c.green.center()), qRgb(0, 128, 0));
        // The rim is the base grey.
        EXPECT_EQ(picture.pixel(c.white.center().x(), c.white.top()), qRgb(210, 210, 210));
    }
}

TEST(RoundSlider, ThumbIsPlainGreyAndCheckeredWhileHeld) {
    CRoundSlider s(Qt::Vertical);
    s.resize(22, 292);
    s.setRange(0, 200);
    s.setValue(100);
    QImage plain = Paint(s);
    const QRect t = s.ThumbRect();
    EXPECT_EQ(t.width(), t.height());
    // 100 is the middle of 0 to 200, so the thumb sits halfway down the 292 pixels, at 146, give
    // or take one for rounding.
    EXPECT_NEAR(t.center().y(), 146, 1);
    EXPECT_EQ(plain.pixel(t.center()), qRgb(210, 210, 210));
    // Two neighbours are read because in a checkerboard one of them would be green; both grey
    // means a plain face.
    EXPECT_EQ(plain.pixel(t.center() + QPoint(1, 0)), qRgb(210, 210, 210));
    EXPECT_EQ(plain.pixel(t.center().x(), t.top()), qRgb(0, 128, 0));  // the rim

    s.show();
    ASSERT_TRUE(WaitFor([&] { return s.isVisible(); }));
    // The press lands on the thumb itself, so it takes hold of it instead of paging along the
    // channel.
    Mouse(&s, QEvent::MouseButtonPress, t.center(), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(s.ThumbChecked());
    const QImage held = Paint(s);
    Keep(held, "roundslider-held");
    // A checkerboard of grey and green inside the rim.
    const QRgb a = held.pixel(t.center()), b = held.pixel(t.center() + QPoint(1, 0)),
               c = held.pixel(t.center() + QPoint(1, 1));
    // Side by side the colours differ, diagonally they match. Which of the two falls on the centre
    // is left open, so the pattern may start on either.
    EXPECT_NE(a, b);
    EXPECT_EQ(a, c);
    EXPECT_TRUE((a == qRgb(210, 210, 210) && b == qRgb(0, 128, 0)) ||
                (a == qRgb(0, 128, 0) && b == qRgb(210, 210, 210)));
    Mouse(&s, QEvent::MouseButtonRelease, t.center(), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(s.ThumbChecked());
    EXPECT_EQ(Paint(s).pixel(t.center() + QPoint(1, 0)), qRgb(210, 210, 210));
}

TEST(RoundSlider, ChannelHasItsGreenOutlineInside) {
    CRoundSlider s(Qt::Horizontal);
    s.resize(200, 24);
    s.setRange(0, 10);
    s.setValue(10);  // the thumb at the far end, clear of the channel's middle
    const QImage picture = Paint(s);
    const QRect c = s.ChannelRect();
    const int x = c.left() + 30;
    // From the top edge inward the rows are dark grey, then green; at the bottom green, then white
    // on the last row. QRect::bottom() is the last row inside the rectangle, not the one after it.
    EXPECT_EQ(picture.pixel(x, c.top()), qRgb(128, 128, 128));
    EXPECT_EQ(picture.pixel(x, c.top() + 1), qRgb(0, 128, 0));
    EXPECT_EQ(picture.pixel(x, c.bottom() - 1), qRgb(0, 128, 0));
    EXPECT_EQ(picture.pixel(x, c.bottom()), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(c.left() + 1, c.center().y()), qRgb(0, 128, 0));
}

TEST(RoundSlider, RangeKeysAndMouseAreATrackBars) {
    CRoundSlider s(Qt::Vertical);
    s.resize(22, 292);
    s.setRange(0, 65535);
    s.setPageStep(6553);
    s.setValue(-5);
    EXPECT_EQ(s.value(), 0);
    s.setValue(70000);
    EXPECT_EQ(s.value(), 65535);
    s.setRange(1, 100);
    s.setValue(50);
    s.setSingleStep(1);
    s.setPageStep(20);
    // The spy is made after the setup, so the range and value changes above are not counted.
    QSignalSpy changed(&s, &QAbstractSlider::valueChanged);

    // Keys: up and left toward the minimum (the top), down and right toward the maximum.
    struct KeyCase {
        int key;
        int expected;
    };
    // Each key starts from the value the one before it left, so the order matters: 50, 49, 48, 49,
    // 50, 70, 50, 100, 1.
    for (const KeyCase k :
         {KeyCase{Qt::Key_Up, 49}, KeyCase{Qt::Key_Left, 48}, KeyCase{Qt::Key_Down, 49},
          KeyCase{Qt::Key_Right, 50}, KeyCase{Qt::Key_PageDown, 70}, KeyCase{Qt::Key_PageUp, 50},
          KeyCase{Qt::Key_End, 100}, KeyCase{Qt::Key_Home, 1}}) {
        Key(&s, k.key);
        EXPECT_EQ(s.value(), k.expected) << k.key;
    }
    // Each of the eight keys changes the value, so a key that did nothing or signalled twice would
    // show here.
    EXPECT_EQ(changed.count(), 8);

    // The wheel turned up goes toward the minimum too.
    s.setValue(50);
    // 120 is one notch of a common wheel. Starting from 50 leaves room both ways, and only the
    // direction is checked, not the distance.
    for (const int delta : {120, -120}) {
        const int before = s.value();
        QWheelEvent wheel(QPointF(11, 100), QPointF(s.mapToGlobal(QPoint(11, 100))), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&s, &wheel);
        if (delta > 0) {
            EXPECT_LT(s.value(), before);
        } else {
            EXPECT_GT(s.value(), before);
        }
    }
    // Puts the thumb at the minimum, where the drag below begins.
    s.setValue(1);

    s.show();
    ASSERT_TRUE(WaitFor([&] { return s.isVisible(); }));
    // The top of the bar is the minimum: a thumb dragged to the bottom reaches the maximum.
    QRect t = s.ThumbRect();
    EXPECT_LT(t.top(), 30);
    Mouse(&s, QEvent::MouseButtonPress, t.center(), Qt::LeftButton, Qt::LeftButton);
    // 400 is below the 292-pixel bar, so the value must stop at the maximum. A move event names no
    // button of its own; the held one is in the buttons argument.
    QMouseEvent drag(QEvent::MouseMove, QPointF(t.center().x(), 400),
                     QPointF(s.mapToGlobal(QPoint(t.center().x(), 400))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&s, &drag);
    EXPECT_EQ(s.value(), 100);
    // Still the same drag: 146 is half the height, and the middle of 1 to 100 is 50.5, hence the
    // tolerance of one.
    QMouseEvent middle(QEvent::MouseMove, QPointF(t.center().x(), 146),
                       QPointF(s.mapToGlobal(QPoint(t.center().x(), 146))), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(&s, &middle);
    EXPECT_NEAR(s.value(), 50, 1);
    Mouse(&s, QEvent::MouseButtonRelease, QPoint(t.center().x(), 146), Qt::LeftButton, Qt::NoButton);
    // Kept because the drag may have ended on 49, 50 or 51; the page step is measured from
    // whichever it was.
    const int atRelease = s.value();
    // A press above the thumb pages toward the minimum.
    Mouse(&s, QEvent::MouseButtonPress, QPoint(11, 20), Qt::LeftButton, Qt::LeftButton);
    // A held press in the channel can go on paging, so the release follows at once and a single
    // page of 20 is expected, such as 50 to 30.
    Mouse(&s, QEvent::MouseButtonRelease, QPoint(11, 20), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(s.value(), atRelease - 20);
}

}  // namespace
