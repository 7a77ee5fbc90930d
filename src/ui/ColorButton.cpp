#include "ui/ColorButton.h"

#include <QPainter>

CColorButton::CColorButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
}

CColorButton::~CColorButton() = default;

QColor CColorButton::ToQColor(ColorRef color) {
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

ColorRef CColorButton::FromQColor(const QColor& color) {
    return ColorRef(color.red()) | (ColorRef(color.green()) << 8) | (ColorRef(color.blue()) << 16);
}

int CColorButton::SetColor(ColorRef color) {
    m_color = color;
    update();
    return 1;
}

void CColorButton::DrawItem(QPainter& painter, const QRect& item) const {
    painter.fillRect(item, ToQColor(m_color));
    painter.save();
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(item.adjusted(0, 0, -1, -1));
    painter.restore();
}

void CColorButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawItem(painter, rect());
}
