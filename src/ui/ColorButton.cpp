/*
 * Shows a colour as a push button that paints itself whole: SetColor stores the colour and asks
 * for a repaint, and paintEvent draws the edge and then the swatch inside it.
 */
#include "ui/ColorButton.h"

#include <QPainter>

const QColor CColorButton::kEdgeShadow(128, 128, 128);
const QColor CColorButton::kEdgeLight(255, 255, 255);

CColorButton::CColorButton(QWidget* parent) : QPushButton(parent) {
    // In a dialog, an auto-default button would take Enter as a click; with this off, Enter goes
    // on to the dialog.
    setAutoDefault(false);
}

CColorButton::~CColorButton() = default;

QColor CColorButton::ToQColor(ColorRef color) {
    // Red is the lowest byte: 0x336699 gives red 153, green 102 and blue 51.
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
    // A one pixel pen draws one pixel past the rectangle's width and height, hence the -1.
    painter.drawRect(item.adjusted(0, 0, -1, -1));
    painter.restore();
}

QRect CColorButton::ItemRect() const {
    return rect().adjusted(kEdge, kEdge, -kEdge, -kEdge);
}

void CColorButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The swatch sits in a sunken static edge: shadow along the top and left, light along the
    // bottom and right.
    const QRect r = rect();
    painter.fillRect(r, kEdgeLight);
    painter.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), kEdgeShadow);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), kEdgeShadow);
    DrawItem(painter, ItemRect());
}
