#pragma once
// A track bar whose thumb is a grey disc with a green rim, whose channel has a green inner outline,
// with a small white disc at its minimum end and a small green one at its maximum end. Range,
// position, keys, mouse and notifications are a plain track bar's: the minimum is at the top of a
// vertical bar and at the left of a horizontal one.
#include <QBrush>
#include <QColor>
#include <QRect>
#include <QSlider>

class QPainter;

class CRoundSlider : public QSlider {
    Q_OBJECT
public:
    explicit CRoundSlider(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);
    explicit CRoundSlider(QWidget* parent);
    ~CRoundSlider() override;

    // Sets the base colour, the four accents to green, and rebuilds both brushes.
    void SetColor(QColor base);

    // The background behind the bar (the dialog's brush for it); invalid: the parent shows through.
    void SetBackground(QColor colour);

    // Geometry of the painted parts, in widget coordinates.
    QRect ChannelRect() const;
    QRect ThumbRect() const;
    // The two end markers: white at the minimum end, green at the maximum end.
    QRect MinMarkerRect() const;
    QRect MaxMarkerRect() const;
    // Whether the thumb is painted checkered (it is held).
    bool ThumbChecked() const { return isSliderDown(); }

    // Paints the whole bar, as it looks now.
    void DrawItem(QPainter& painter);

    QColor m_baseColor;
    QColor m_thumbRimColor;
    QColor m_channelBottomRightColor;
    QColor m_channelTopLeftColor;
    QColor m_markerColor;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Length of the bar along its axis and its thickness across.
    int Along() const;
    int Across() const;
    // Pixel offset along the axis of a value, and the value at an offset.
    int OffsetOf(int value) const;
    int ValueAt(int offset) const;
    // A rectangle given along/across, turned to widget coordinates.
    QRect Oriented(int along, int across, int alongLength, int acrossLength) const;
    // Ticks sit at the top (horizontal) or left (vertical): only then do the markers move.
    bool TicksAtTopOrLeft() const;
    void DrawThumb(QPainter& painter);
    void DrawChannel(QPainter& painter);
    void DrawTicks(QPainter& painter);
    void DrawEndMarkers(QPainter& painter);

    QBrush m_baseBrush;
    QBrush m_ditherBrush;
    QColor m_background;
    // The press point's distance from the thumb's centre while it is dragged.
    int m_grabOffset = 0;
};
