#include "ui/MemoryDC.h"

#include <QPaintDevice>
#include <algorithm>
#include <cmath>

namespace {

QRect ClipBox(const QPainter& target) {
    const QPaintDevice* device = target.device();
    const QRect deviceRect = device ? QRect(0, 0, device->width(), device->height()) : QRect();
    const QRect logicalDevice = target.worldTransform().inverted().mapRect(deviceRect);
    if (!target.hasClipping()) return logicalDevice;
    return target.clipBoundingRect().toAlignedRect() & logicalDevice;
}

}  // namespace

CMemoryDC::CMemoryDC(QPainter& target) : m_target(target), m_rect(ClipBox(target)) {
    Begin();
}

CMemoryDC::CMemoryDC(QPainter& target, const QRect& rect) : m_target(target), m_rect(rect.normalized()) {
    Begin();
}

void CMemoryDC::Begin() {
    const QPaintDevice* device = m_target.device();
    const qreal ratio = device ? device->devicePixelRatioF() : 1.0;
    // A bitmap of at least one pixel keeps the painter valid for an empty rectangle; nothing of it is
    // copied then.
    const int width = std::max(1, static_cast<int>(std::ceil(m_rect.width() * ratio)));
    const int height = std::max(1, static_cast<int>(std::ceil(m_rect.height() * ratio)));
    m_bitmap = QPixmap(width, height);
    m_bitmap.setDevicePixelRatio(ratio);
    // Start from the target's background, so whatever the drawing leaves untouched looks as before.
    m_bitmap.fill(m_target.background().color());
    m_painter.begin(&m_bitmap);
    m_painter.translate(-m_rect.topLeft());
    m_painter.setFont(m_target.font());
    m_painter.setPen(m_target.pen());
    m_painter.setBackground(m_target.background());
}

CMemoryDC::~CMemoryDC() {
    m_painter.end();
    if (!m_rect.isEmpty()) m_target.drawPixmap(m_rect.topLeft(), m_bitmap);
}
