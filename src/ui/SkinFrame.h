#pragma once
// The skinned frame of the about box and the background and music dialogs: a dark green and silver
// caption bar painted from bitmaps, a close-box picture at its right end, the caption text in blue
// and a dark green border down both sides and along the bottom.
//
// The window manager's title bar cannot be painted over, so a skinned dialog is a frameless window
// that paints its whole frame itself (CSkinDialog): the caption bar moves the window when dragged and
// the cross on the close-box picture closes it as a title bar's close button would.
#include <QDialog>
#include <QFont>
#include <QRgb>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <utility>
#include <vector>

class QPainter;

// Where each piece of the frame lands on a window, in window coordinates.
struct SkinFrameLayout {
    QPoint leftEnd;                  // bitmap 143
    std::vector<int> middleSlices;   // x of every bitmap 144, at the left end's y
    QPoint rightEnd;                 // bitmap 147
    QPoint closeBox;                 // bitmap 142
    QRect closeCross;                // the cross on the close box, which closes the window
    QRect captionBar;                // the whole painted bar
    QPoint captionText;              // top-left of the caption text
    std::vector<QPoint> leftBorder;  // bitmap 148 tiles
    std::vector<QPoint> rightBorder;
    std::vector<QPoint> bottomBorder;
};

class CSkinFrame {
public:
    // The frame's stand-ins for the sizable-frame width and height of a system window.
    static constexpr int kFrameX = 4;
    static constexpr int kFrameY = 4;
    // Bitmap sizes.
    static constexpr QSize kLeftEndSize{55, 28};
    static constexpr QSize kSliceSize{2, 28};
    static constexpr QSize kRightEndSize{129, 28};
    static constexpr QSize kCloseBoxSize{60, 21};
    static constexpr QSize kBorderTileSize{9, 4};
    // The client area of a skinned window starts here and the window is this much larger than it,
    // so every piece of the frame shows.
    static constexpr QPoint kClientOrigin{kFrameX, kFrameY + 24};
    static constexpr QSize kFrameExtra{2 * kFrameX + 1, kFrameY + 24 + 2};

    // The pieces for a window of the given size whose client area has the given size.
    static SkinFrameLayout Layout(const QSize& window, const QSize& client, int captionX);

    // Paints the frame on a painter whose origin is the window's top-left corner. Every paint loads
    // its bitmaps and makes its font anew.
    static void Paint(QPainter& painter, const QSize& window, const QSize& client, const QString& caption,
                      int captionX);

    // The caption font: Arial, 15 pixels high, 12 wide on average, heaviest weight.
    static QFont CaptionFont();
    static constexpr QRgb kCaptionColour = 0xFF0000D2;  // RGB(0,0,210)
};

// A frameless dialog wearing the skinned frame. Derived dialogs place their controls in the client
// area (ClientRect) and paint its background in PaintClient.
class CSkinDialog : public QDialog {
    Q_OBJECT
public:
    CSkinDialog(const QString& caption, int captionX, QWidget* parent = nullptr);
    ~CSkinDialog() override;

    // Sizes the window for a client area of the given size (at scale 1).
    void SetClientSize(const QSize& client);
    // The client area in the window as it is laid out now.
    QRect ClientRect() const;
    // The scale the window is laid out at: 1, or less where the screen's work area cannot hold it
    // (the frame and the client area alike; desktop/WorkAreaFit.h).
    double Scale() const { return m_scale; }
    const QString& CaptionText() const { return m_captionText; }
    int CaptionX() const { return m_captionX; }

    // Runs the frame painter with this dialog's caption; nothing without a window.
    void DrawSkinFrame(QPainter& painter);
    // Places a control of the client area at its place in dialog units, now and at every scale.
    void PlaceInClient(QWidget& control, const QRect& units);

    // Calls DressForFirstOpening before the window is first shown.
    void setVisible(bool visible) override;

protected:
    // What a dialog that usually stays hidden sets up only when it is first opened (fonts that load
    // the text machinery, cursors, pictures); nothing by default.
    virtual void DressForFirstOpening() {}
    bool Dressed() const { return m_dressed; }

    // The client area's background; the default fills it with the window colour.
    virtual void PaintClient(QPainter& painter);
    // What else the client area sets at a scale (fonts, column widths); nothing by default.
    virtual void LayOutClient(double scale) { (void)scale; }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // Lays the window out at a scale of its size.
    void ApplyScale(double scale);
    // The window's size at scale 1, where the frame's pieces are reckoned.
    QSize UnscaledSize() const;
    // A point of the window in the frame's unscaled pixels.
    QPoint Unscaled(const QPointF& at) const;

    QString m_captionText;
    int m_captionX;
    QSize m_client;  // at scale 1
    double m_scale = 1.0;
    std::vector<std::pair<QPointer<QWidget>, QRect>> m_placed;  // controls and their dialog units
    // A press on the caption bar, not yet a drag: where it was, on the screen and in the window, and
    // whether a finger made it.
    bool m_movePending = false;
    QPoint m_pressedAt;
    QPointF m_pressedIn;
    bool m_pressedByTouch = false;
    // A drag of the caption bar in progress: the press point relative to the window's top-left.
    bool m_dragging = false;
    QPoint m_dragOffset;
    bool m_crossPressed = false;  // the left button went down on the close box's cross
    bool m_dressed = false;  // DressForFirstOpening has run
};
