/*
 * Paints a slider and turns mouse and key input into slider actions, leaving range, position and
 * signals to QSlider. Geometry is computed along and across the bar's axis, and Oriented turns it
 * into widget coordinates, so the channel, ticks and thumb share one set of formulas for both
 * orientations. OffsetOf maps values to pixels for painting and hit testing, and ValueAt maps
 * pixels back while dragging; both rest on the same end margin and must change together. The
 * slider-down flag links the mouse handlers to the checkered look of a held thumb.
 */
#include "ui/RoundSlider.h"

#include <QBitmap>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cstdint>

namespace {

const QColor kGreen(0, 128, 0);
constexpr int kMarkerSize = 7;  // the end markers' bounding box, 1..8
constexpr int kChannelThickness = 6;
constexpr int kTickLength = 3;

// An 8 x 8 checkerboard: rows alternate 0x55 and 0xAA.
QBitmap Checkerboard() {
    uchar rows[8];
    for (int i = 0; i < 8; ++i) rows[i] = (i % 2 == 0) ? 0x55 : 0xAA;
    // With the lowest bit leftmost, 0x55 sets pixels 0, 2, 4 and 6 of a row and 0xAA sets the odd
    // ones.
    return QBitmap::fromData(QSize(8, 8), rows, QImage::Format_MonoLSB);
}

}  // namespace

CRoundSlider::CRoundSlider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {
    SetColor(QColor(210, 210, 210));
    setFocusPolicy(Qt::StrongFocus);
}

CRoundSlider::CRoundSlider(QWidget* parent) : CRoundSlider(Qt::Horizontal, parent) {}

CRoundSlider::~CRoundSlider() = default;

void CRoundSlider::SetColor(QColor base) {
    m_thumbRimColor = kGreen;
    m_channelBottomRightColor = kGreen;
    m_channelTopLeftColor = kGreen;
    m_markerColor = kGreen;
    m_baseColor = base;
    m_baseBrush = QBrush(base);
    m_ditherBrush = QBrush(Checkerboard());
    update();
}

void CRoundSlider::SetBackground(QColor colour) {
    m_background = colour;
    update();
}

int CRoundSlider::Along() const {
    return orientation() == Qt::Vertical ? height() : width();
}

int CRoundSlider::Across() const {
    return orientation() == Qt::Vertical ? width() : height();
}

// For example, (15, 9, 204, 6) stays as it is on a horizontal bar and becomes x 9, y 15, width 6,
// height 204 on a vertical one.
QRect CRoundSlider::Oriented(int along, int across, int alongLength, int acrossLength) const {
    return orientation() == Qt::Vertical ? QRect(across, along, acrossLength, alongLength)
                                         : QRect(along, across, alongLength, acrossLength);
}

namespace {

// The thumb's diameter and the distance from each end to the first and last thumb centre, which
// keeps the thumb clear of the end markers.
int ThumbDiameter(int across) {
    // A bar 20 pixels across gets a thumb of 12; one of 24 or more gets 16, and a very thin one
    // still gets 6.
    return std::clamp(across - 8, 6, 16);
}
// For 24 pixels across this is 7 + 2 + 8 = 17, so the thumb at its first position starts at pixel
// 9, past a marker that covers 1 to 7.
int EndMargin(int across) {
    return kMarkerSize + 2 + ThumbDiameter(across) / 2;
}

}  // namespace

// Scales the value's distance from the minimum to the travel between the end margins; adding half
// the span rounds to the nearest pixel. With range 0 to 100, length 234 and 24 across, the margin
// is 17 and the travel 200, so value 25 lands at 17 + 50 = 67.
int CRoundSlider::OffsetOf(int value) const {
    const int margin = EndMargin(Across());
    const int travel = std::max(0, Along() - 2 * margin);
    // Taken in 64 bits because the difference of two ints, and its product with the travel, can
    // overflow an int.
    const std::int64_t span = std::int64_t(maximum()) - minimum();
    if (span <= 0) return margin;
    const std::int64_t v = std::clamp(value, minimum(), maximum()) - std::int64_t(minimum());
    return margin + int((v * travel + span / 2) / span);
}

// The inverse of OffsetOf, with the same rounding: in its example, offset 67 is 50 into the travel
// and gives (50 * 100 + 100) / 200 = 25. Offsets beyond either end are clamped, so a drag past the
// bar stops at the minimum or maximum.
int CRoundSlider::ValueAt(int offset) const {
    const int margin = EndMargin(Across());
    const int travel = Along() - 2 * margin;
    const std::int64_t span = std::int64_t(maximum()) - minimum();
    // A bar too short for any travel would otherwise divide by zero.
    if (travel <= 0 || span <= 0) return minimum();
    const std::int64_t o = std::clamp(offset - margin, 0, travel);
    return int(minimum() + (o * span + travel / 2) / travel);
}

QRect CRoundSlider::ChannelRect() const {
    const int margin = EndMargin(Across());
    // The channel begins two pixels before the first thumb centre: a bar 234 long and 24 across
    // has it start at 15 with length 204.
    const int start = margin - 2;
    const int length = std::max(0, Along() - 2 * start);
    return Oriented(start, (Across() - kChannelThickness) / 2, length, kChannelThickness);
}

QRect CRoundSlider::ThumbRect() const {
    const int d = ThumbDiameter(Across());
    // Uses the slider position, not the value, so the thumb follows a drag even when tracking is
    // off.
    return Oriented(OffsetOf(sliderPosition()) - d / 2, (Across() - d) / 2, d, d);
}

// Qt gives TicksLeft the same value as TicksAbove, so one test serves both orientations.
bool CRoundSlider::TicksAtTopOrLeft() const {
    // Ticks on both sides count as the default side.
    return tickPosition() == QSlider::TicksAbove;
}

QRect CRoundSlider::MinMarkerRect() const {
    const int w = width(), h = height();
    const bool moved = TicksAtTopOrLeft();
    // Ticks on this side take pixels 1 to 3, where the marker would lie, so it moves to the
    // opposite edge.
    if (orientation() == Qt::Horizontal) return moved ? QRect(1, h - 8, 7, 7) : QRect(1, 1, 7, 7);
    return moved ? QRect(w - 8, 1, 7, 7) : QRect(1, 1, 7, 7);
}

QRect CRoundSlider::MaxMarkerRect() const {
    const int w = width(), h = height();
    const bool moved = TicksAtTopOrLeft();
    if (orientation() == Qt::Horizontal) return moved ? QRect(w - 8, h - 8, 7, 7) : QRect(w - 8, 1, 7, 7);
    return moved ? QRect(w - 8, h - 8, 7, 7) : QRect(1, h - 8, 7, 7);
}

void CRoundSlider::DrawChannel(QPainter& painter) {
    // The plain track bar's sunken channel, then the green outline a pixel inside it.
    const QRect c = ChannelRect();
    if (c.isEmpty()) return;
    painter.fillRect(c, Qt::white);
    painter.fillRect(QRect(c.left(), c.top(), c.width(), 1), QColor(128, 128, 128));
    painter.fillRect(QRect(c.left(), c.top(), 1, c.height()), QColor(128, 128, 128));
    painter.fillRect(QRect(c.left(), c.bottom(), c.width(), 1), QColor(255, 255, 255));
    painter.fillRect(QRect(c.right(), c.top(), 1, c.height()), QColor(255, 255, 255));
    // One pixel in on each side leaves a four-pixel-thick area for the outline, so the sunken edge
    // drawn above stays visible.
    const QRect in = c.adjusted(1, 1, -1, -1);
    painter.fillRect(QRect(in.left(), in.top(), in.width(), 1), m_channelTopLeftColor);
    painter.fillRect(QRect(in.left(), in.top(), 1, in.height()), m_channelTopLeftColor);
    painter.fillRect(QRect(in.left(), in.bottom(), in.width(), 1), m_channelBottomRightColor);
    painter.fillRect(QRect(in.right(), in.top(), 1, in.height()), m_channelBottomRightColor);
}

void CRoundSlider::DrawTicks(QPainter& painter) {
    if (tickPosition() == QSlider::NoTicks) return;
    // A tick at each end, and one per interval when an interval is set.
    const int across = Across();
    const auto tick = [&](int value) {
        const int at = OffsetOf(value);
        // The positions are bit flags, so ticks on both sides pass this test and the next.
        if (tickPosition() & QSlider::TicksAbove)
            painter.fillRect(Oriented(at, 1, 1, kTickLength), Qt::black);
        if (tickPosition() & QSlider::TicksBelow)
            painter.fillRect(Oriented(at, across - 1 - kTickLength, 1, kTickLength), Qt::black);
    };
    tick(minimum());
    // An interval of zero would never advance the loop. The 64-bit counter can step past a maximum
    // near the int limit without wrapping, and the end tick is left to the call below.
    if (tickInterval() > 0)
        for (std::int64_t v = std::int64_t(minimum()) + tickInterval(); v < maximum(); v += tickInterval())
            tick(int(v));
    tick(maximum());
}

void CRoundSlider::DrawThumb(QPainter& painter) {
    const QRect t = ThumbRect();
    painter.save();
    painter.setPen(QPen(m_thumbRimColor, 1));
    if (ThumbChecked()) {
        // Held: the checkerboard mixes the base grey with the green.
        QBrush dither = m_ditherBrush;
        // The set bits of the pattern take this colour; the opaque background mode fills the clear
        // bits with the base colour.
        dither.setColor(m_channelBottomRightColor);
        painter.setBrush(dither);
        // The origin keeps the same distance from the thumb modulo 8, so the pattern travels with
        // the thumb instead of changing as it is dragged.
        painter.setBrushOrigin((t.right() + 1) % 8, t.top() % 8);
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(m_baseColor);
    } else {
        painter.setBrush(m_baseBrush);
    }
    // A one-pixel outline reaches a pixel beyond the given width and height, so the rectangle is
    // shrunk to keep the disc within the thumb's bounds.
    painter.drawEllipse(t.adjusted(0, 0, -1, -1));
    painter.restore();
}

void CRoundSlider::DrawEndMarkers(QPainter& painter) {
    painter.save();
    painter.setPen(QPen(m_baseColor, 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(MinMarkerRect().adjusted(0, 0, -1, -1));
    painter.setBrush(m_markerColor);
    painter.drawEllipse(MaxMarkerRect().adjusted(0, 0, -1, -1));
    painter.restore();
}

// The order is the stacking: the background must come first, and the thumb must follow the channel
// and ticks to cover them.
void CRoundSlider::DrawItem(QPainter& painter) {
    if (m_background.isValid()) painter.fillRect(rect(), m_background);
    DrawChannel(painter);
    DrawTicks(painter);
    DrawThumb(painter);
    DrawEndMarkers(painter);
}

void CRoundSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawItem(painter);
}

void CRoundSlider::mousePressEvent(QMouseEvent* event) {
    // With an empty range there is nothing to drag, so such presses go to the base class, as do
    // other buttons.
    if (event->button() != Qt::LeftButton || maximum() == minimum()) return QSlider::mousePressEvent(event);
    event->accept();
    setFocus(Qt::MouseFocusReason);
    const QPoint p = event->position().toPoint();
    const int along = orientation() == Qt::Vertical ? p.y() : p.x();
    const int centre = OffsetOf(sliderPosition());
    if (ThumbRect().contains(p)) {
        // Remembering where the thumb was gripped keeps it from jumping to centre on the pointer.
        // Gripped at 70 with its centre at 67, the offset is 3, and a move to 90 asks ValueAt for
        // 87.
        m_grabOffset = along - centre;
        // From here until the release, mouseMoveEvent treats moves as a drag and the thumb paints
        // checkered.
        setSliderDown(true);
        update();
        return;
    }
    // A press beside the thumb moves it a page toward the press.
    triggerAction(along < centre ? QAbstractSlider::SliderPageStepSub : QAbstractSlider::SliderPageStepAdd);
}

void CRoundSlider::mouseMoveEvent(QMouseEvent* event) {
    if (!isSliderDown()) return QSlider::mouseMoveEvent(event);
    event->accept();
    const QPoint p = event->position().toPoint();
    const int along = orientation() == Qt::Vertical ? p.y() : p.x();
    // Emits sliderMoved while the slider is down, and changes the value at once only if tracking
    // is on.
    setSliderPosition(ValueAt(along - m_grabOffset));
    update();
}

void CRoundSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (!isSliderDown() || event->button() != Qt::LeftButton) return QSlider::mouseReleaseEvent(event);
    event->accept();
    // Emits sliderReleased and, with tracking off, brings the value up to the dragged position.
    setSliderDown(false);
    update();
}

void CRoundSlider::keyPressEvent(QKeyEvent* event) {
    // Up and Left go toward the minimum, as on every track bar, whichever way the bar lies.
    SliderAction action = SliderNoAction;
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            action = SliderSingleStepSub;
            break;
        case Qt::Key_Down:
        case Qt::Key_Right:
            action = SliderSingleStepAdd;
            break;
        case Qt::Key_PageUp:
            action = SliderPageStepSub;
            break;
        case Qt::Key_PageDown:
            action = SliderPageStepAdd;
            break;
        case Qt::Key_Home:
            action = SliderToMinimum;
            break;
        case Qt::Key_End:
            action = SliderToMaximum;
            break;
        default:
            // Keys not handled here keep the base class's behaviour; returning also skips the
            // action and the accept below.
            return QSlider::keyPressEvent(event);
    }
    // triggerAction keeps the result within the range, so steps at either end need no check here.
    triggerAction(action);
    event->accept();
}
