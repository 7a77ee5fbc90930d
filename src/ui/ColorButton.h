#pragma once
// A flat swatch of one colour framed in white, inside a one-pixel sunken edge. Its dialog handles
// the click (a colour chooser) and hands the new colour back with SetColor.
#include <QColor>
#include <QPushButton>
#include <QRect>

#include "settings/Settings.h"

class QPainter;

class CColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit CColorButton(QWidget* parent = nullptr);
    ~CColorButton() override;

    ColorRef GetColor() const { return m_color; }
    // Stores the colour (0x00BBGGRR) and repaints the whole swatch; returns 1.
    int SetColor(ColorRef color);

    // The swatch in a rectangle: the colour, with a one-pixel white frame along its edge. Focus,
    // pressed and disabled states look the same.
    void DrawItem(QPainter& painter, const QRect& item) const;

    // Where DrawItem paints: the button inside its edge.
    QRect ItemRect() const;
    static constexpr int kEdge = 1;
    static const QColor kEdgeShadow;
    static const QColor kEdgeLight;

    static QColor ToQColor(ColorRef color);
    static ColorRef FromQColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColorRef m_color = 0x0000FF;  // red
};
