#pragma once
// Off-screen drawing for controls that paint themselves: everything is drawn into a bitmap first and
// copied to the target in one go when the drawing ends, so a repaint never shows a half-drawn face.
#include <QPainter>
#include <QPixmap>
#include <QRect>

class CMemoryDC {
public:
    // Covers the target's clip box (the whole device when it does not clip), in the target's
    // logical coordinates.
    explicit CMemoryDC(QPainter& target);
    // Covers the given rectangle of the target, in its logical coordinates.
    CMemoryDC(QPainter& target, const QRect& rect);
    // Copies the drawing to the target at the same logical position.
    ~CMemoryDC();

    CMemoryDC(const CMemoryDC&) = delete;
    CMemoryDC& operator=(const CMemoryDC&) = delete;

    // Draws into the off-screen bitmap; coordinates are the target's.
    QPainter& Painter() { return m_painter; }
    QPainter* operator->() { return &m_painter; }
    const QRect& Rect() const { return m_rect; }

private:
    void Begin();

    QPainter& m_target;
    QPixmap m_bitmap;
    // The drawing rectangle in the target's logical units.
    QRect m_rect;
    QPainter m_painter;
};
