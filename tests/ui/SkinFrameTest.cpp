// The skinned frame, painted into pictures and read back pixel by pixel, and its caption bar and
// close cross driven with the mouse.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <cstdint>
#include <vector>

#include "QtTestSupport.h"
#include "platform/Resources.h"
#include "ui/SkinFrame.h"

namespace {

using qttest::Keep;
using qttest::Mouse;
using qttest::WaitFor;

// Loads the reference picture a test compares with. When the resource is not found or does not
// decode, the image stays null, and its zero size fails a size check made before any pixel is
// read.
QImage Bitmap(int id) {
    std::vector<std::uint8_t> bytes;
    QImage image;
    if (platform::LoadResource("BITMAP", id, bytes))
        image.loadFromData(bytes.data(), static_cast<int>(bytes.size()));
    // One format for both sides lets pixels be compared as plain numbers: RGB32 always reads back
    // with full alpha, as qRgb() gives it.
    return image.convertToFormat(QImage::Format_RGB32);
}

// ---------------------------------------------------------------------------------------------------
// Skinned frame
// ---------------------------------------------------------------------------------------------------

TEST(SkinFrame, PiecesOfNarrowAndWideWindows) {
    // cxF = cyF = 4: no slice below 2 * 4 + 177 = 185 pixels; from there one more per two pixels.
    struct Case {
        int width;
        int slices;
    };
    // The widths straddle the threshold: 184 gives none, 185 and 186 give (width - 185) / 2 + 1 =
    // 1, 187 gives 2, and 419 gives 234 / 2 + 1 = 118.
    for (const Case c :
         {Case{120, 0}, Case{184, 0}, Case{185, 1}, Case{186, 1}, Case{187, 2}, Case{419, 118}}) {
        SCOPED_TRACE(c.width);
        const QSize window(c.width, 200), client(c.width - 9, 170);
        const SkinFrameLayout l = CSkinFrame::Layout(window, client, 60);
        EXPECT_EQ(l.leftEnd, QPoint(0, 0));
        ASSERT_EQ(int(l.middleSlices.size()), c.slices);
        // The slices start at x 55, where the left end stops, and lie two pixels apart. After the
        // loop x is where the right end must start: 55 with no slice, 291 with 118.
        int x = 55;
        for (int s : l.middleSlices) {
            EXPECT_EQ(s, x);
            x += 2;
        }
        // The right end follows the last slice, or the left end directly.
        EXPECT_EQ(l.rightEnd, QPoint(x, 0));
        // At width 419 ax is 355, so the close box starts at x 349 and its cross covers x 388 to
        // 408.
        const int ax = c.width - 4 - 60;
        EXPECT_EQ(l.closeBox, QPoint(ax - 6, 4));
        EXPECT_EQ(l.closeCross, QRect(ax - 6 + 39, 4, 21, 21));
        EXPECT_EQ(l.captionText, QPoint(60, 10));
        // Borders: left from the anchor's y + 20 down to the window's height, right from 25 to the
        // client height + 27, bottom from 9 across the client width, one or two pixels apart.
        ASSERT_FALSE(l.leftBorder.empty());
        EXPECT_EQ(l.leftBorder.front(), QPoint(0, 26));
        EXPECT_EQ(l.leftBorder.back(), QPoint(0, 6 + 200));
        EXPECT_EQ(l.rightBorder.front(), QPoint(client.width(), 25));
        EXPECT_EQ(l.rightBorder.back(), QPoint(client.width(), 170 + 27));
        // The count proves a step of one pixel: 173 tiles from y 25 to y 197.
        EXPECT_EQ(int(l.rightBorder.size()), 170 + 27 - 25 + 1);
        EXPECT_EQ(l.bottomBorder.front(), QPoint(9, 196));
        // Together the two bounds pin the last tile of a row that steps by two from x 9: a client
        // width of 176 ends at 175, one of 111 at 111 itself.
        EXPECT_LE(l.bottomBorder.back().x(), client.width());
        EXPECT_GT(l.bottomBorder.back().x() + 2, client.width());
    }
}

// Paints straight into a picture, without a window, then compares single pixels with the source
// bitmaps at the places Layout() gives for the same sizes.
TEST(SkinFrame, PaintShowsEveryPieceAndTheCaption) {
    const QImage leftEnd = Bitmap(143), slice = Bitmap(144), rightEnd = Bitmap(147), closeBox = Bitmap(142),
                 tile = Bitmap(148);
    // These stop the test when a bitmap is absent or of another size, since the pixel positions
    // below count on the sizes.
    ASSERT_EQ(leftEnd.size(), CSkinFrame::kLeftEndSize);
    ASSERT_EQ(slice.size(), CSkinFrame::kSliceSize);
    ASSERT_EQ(rightEnd.size(), CSkinFrame::kRightEndSize);
    ASSERT_EQ(closeBox.size(), CSkinFrame::kCloseBoxSize);
    ASSERT_EQ(tile.size(), CSkinFrame::kBorderTileSize);

    // The narrow window has no middle slices, the wide one has 118.
    for (const int width : {150, 420}) {
        SCOPED_TRACE(width);
        const QSize window(width, 230), client = window - CSkinFrame::kFrameExtra;
        QImage picture(window, QImage::Format_RGB32);
        // A colour to recognise untouched pixels by; a new QImage holds undefined contents until
        // it is filled.
        picture.fill(QColor(1, 2, 3));
        {
            // The painter ends with this block, before the picture is kept and read.
            QPainter p(&picture);
            CSkinFrame::Paint(p, window, client, QStringLiteral(" About "), 60);
        }
        Keep(picture, width < 200 ? "skinframe-narrow" : "skinframe-wide");
        const SkinFrameLayout l = CSkinFrame::Layout(window, client, 60);
        // The left end where no text or close box lies over it.
        for (const QPoint at : {QPoint(3, 3), QPoint(20, 14), QPoint(54, 27)})
            EXPECT_EQ(picture.pixel(l.leftEnd + at), leftEnd.pixel(at)) << at.x() << "," << at.y();
        if (!l.middleSlices.empty()) {
            EXPECT_EQ(picture.pixel(l.middleSlices.back() + 1, 1), slice.pixel(1, 1));
        }
        EXPECT_EQ(picture.pixel(l.rightEnd + QPoint(3, 27)), rightEnd.pixel(3, 27));
        EXPECT_EQ(picture.pixel(l.closeBox + QPoint(50, 10)), closeBox.pixel(50, 10));
        EXPECT_EQ(picture.pixel(l.closeBox + QPoint(2, 19)), closeBox.pixel(2, 19));
        // Borders: the tiles' top rows down the sides, the last tile's rows along the bottom.
        EXPECT_EQ(picture.pixel(4, 120), tile.pixel(4, 0));
        EXPECT_EQ(picture.pixel(client.width() + 4, 120), tile.pixel(4, 0));
        // Bottom tiles start at x 9 and every two pixels on, at client height + 26. Pixel 40 is
        // therefore column 1 of the tile at 39, and client height + 28 is its row 2; the next tile
        // starts only at 41.
        EXPECT_EQ(picture.pixel(40, client.height() + 28), tile.pixel(1, 2));
        // Nothing outside the frame: the middle of the client area keeps its colour.
        EXPECT_EQ(picture.pixel(window.width() / 2, 120), qRgb(1, 2, 3));
        // The caption text in its blue, starting at x 60 on the bar.
        int blue = 0, minX = window.width();
        // Only pixels of exactly the caption colour count, so blended edges of the letters are
        // passed over. With none found, minX keeps the window's width and fails the upper bound
        // too.
        for (int y = 10; y < 26; ++y)
            for (int x = 0; x < window.width(); ++x)
                if (picture.pixel(x, y) == CSkinFrame::kCaptionColour) {
                    ++blue;
                    minX = std::min(minX, x);
                }
        EXPECT_GT(blue, 40);
        EXPECT_GE(minX, 60);
        EXPECT_LT(minX, 80);
    }
}

// A dialog with a fixed client area of 400 x 200, which the frame enlarges to 409 x 230. The tests
// pass the same client size and the same 60 to Layout() to find its pieces.
class SkinnedWindow : public CSkinDialog {
public:
    SkinnedWindow() : CSkinDialog(QStringLiteral(" About "), 60) { SetClientSize(QSize(400, 200)); }
};

TEST(SkinFrame, DialogPaintsItsFrameAndItsCross) {
    SkinnedWindow dlg;
    EXPECT_EQ(dlg.size(), QSize(409, 230));
    EXPECT_EQ(dlg.ClientRect(), QRect(4, 28, 400, 200));
    EXPECT_TRUE(dlg.windowFlags() & Qt::FramelessWindowHint);
    dlg.show();
    ASSERT_TRUE(WaitFor([&] { return dlg.isVisible(); }));
    const QImage shot = dlg.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage closeBox = Bitmap(142);
    // Worked out apart from the dialog, from its outer size, so the grabbed picture is held
    // against the same layout the tests above check.
    const SkinFrameLayout l = CSkinFrame::Layout(dlg.size(), QSize(400, 200), 60);
    EXPECT_EQ(shot.pixel(l.closeBox + QPoint(49, 10)), closeBox.pixel(49, 10));
    EXPECT_EQ(shot.pixel(l.leftEnd + QPoint(5, 5)), Bitmap(143).pixel(5, 5));
    dlg.hide();
}

TEST(SkinFrame, CrossClosesCaptionDragsAndTheRestOfTheBoxDoesNothing) {
    struct Case {
        const char* what;
        bool onCross;
        bool closes;
    };
    for (const Case c : {Case{"cross", true, true}, Case{"silver part of the close box", false, false}}) {
        SCOPED_TRACE(c.what);
        SkinnedWindow dlg;
        dlg.show();
        ASSERT_TRUE(WaitFor([&] { return dlg.isVisible(); }));
        const SkinFrameLayout l = CSkinFrame::Layout(dlg.size(), QSize(400, 200), 60);
        // The cross starts 39 pixels into the close box, so an offset of 10 hits the box but
        // misses the cross.
        const QPoint at = c.onCross ? l.closeCross.center() : l.closeBox + QPoint(10, 10);
        Mouse(&dlg, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        Mouse(&dlg, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        // Lets events still queued after the release run before the visibility is checked.
        QApplication::processEvents();
        EXPECT_EQ(dlg.isVisible(), !c.closes);
        if (c.closes) {
            EXPECT_EQ(dlg.result(), QDialog::Rejected);
        }
        dlg.hide();
    }

    // A press on the cross released elsewhere closes nothing.
    SkinnedWindow dlg;
    dlg.show();
    ASSERT_TRUE(WaitFor([&] { return dlg.isVisible(); }));
    const SkinFrameLayout l = CSkinFrame::Layout(dlg.size(), QSize(400, 200), 60);
    Mouse(&dlg, QEvent::MouseButtonPress, l.closeCross.center(), Qt::LeftButton, Qt::LeftButton);
    // The point lies in the client area, well away from the cross that took the press.
    Mouse(&dlg, QEvent::MouseButtonRelease, QPoint(200, 120), Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(dlg.isVisible());

    // Dragging the caption bar moves the window by the drag.
    dlg.move(100, 100);
    // The window system may apply a move later; the drag's expected end counts from this position.
    ASSERT_TRUE(WaitFor([&] { return dlg.pos() == QPoint(100, 100); }, 2000));
    // On the bar between the left end, which stops at x 55, and the close box, which starts at x
    // 339 in this window.
    const QPoint from(150, 14);
    Mouse(&dlg, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // Taken before the move event is sent: once the window has moved, mapping the same point would
    // add the drag a second time.
    const QPoint globalFrom = dlg.mapToGlobal(from);
    // A move event names no button of its own; the held left button goes in the buttons state,
    // which marks it as a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(30, 20)), QPointF(globalFrom + QPoint(30, 20)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dlg, &move);
    Mouse(&dlg, QEvent::MouseButtonRelease, from + QPoint(30, 20), Qt::LeftButton, Qt::NoButton);
    // The start (100, 100) plus the drag of (30, 20).
    EXPECT_TRUE(WaitFor([&] { return dlg.pos() == QPoint(130, 120); }, 2000))
        << dlg.pos().x() << "," << dlg.pos().y();
    EXPECT_TRUE(dlg.isVisible());
}

}  // namespace
