#include "ui/SkinFrame.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QInputDevice>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "desktop/WindowMove.h"
#include "desktop/WorkAreaFit.h"
#include "ui/DialogUnits.h"
#include "ui/ResourceBitmap.h"

namespace {

constexpr int kCloseBoxBitmap = 142;
constexpr int kLeftEndBitmap = 143;
constexpr int kSliceBitmap = 144;
constexpr int kRightEndBitmap = 147;
constexpr int kBorderBitmap = 148;
// The cross fills the close box's right end, a square as high as the picture.
constexpr int kCrossSize = 21;

}  // namespace

SkinFrameLayout CSkinFrame::Layout(const QSize& window, const QSize& client, int captionX) {
    SkinFrameLayout l;
    const int w = window.width(), h = window.height();
    const int wc = client.width(), hc = client.height();
    // The caption buttons' anchor.
    const int ax = w - kFrameX - 60, ay = kFrameY + 2;

    const int barY = kFrameY - 4;
    int x = kFrameX - 4;
    l.leftEnd = QPoint(x, barY);
    x += kLeftEndSize.width();
    // Slices fill the gap between the ends; a narrow window gets none.
    while (x <= ax - 66) {
        l.middleSlices.push_back(x);
        x += kSliceSize.width();
    }
    l.rightEnd = QPoint(x, barY);
    l.captionBar = QRect(l.leftEnd, QPoint(x + kRightEndSize.width() - 1, barY + kLeftEndSize.height() - 1));

    l.closeBox = QPoint(ax - 6, ay - 2);
    l.closeCross =
        QRect(l.closeBox.x() + kCloseBoxSize.width() - kCrossSize, l.closeBox.y(), kCrossSize, kCrossSize);
    l.captionText = QPoint(captionX, 10);

    // Tiles one pixel apart (the tile's height less three); those below the window are clipped.
    const int step = kBorderTileSize.height() - 3;
    for (int t = 20; t <= h; t += step) l.leftBorder.emplace_back(0, ay + t);
    for (int t = 25; t <= hc + 27; t += step) l.rightBorder.emplace_back(wc, t);
    for (int bx = 9; bx <= wc; bx += 2) l.bottomBorder.emplace_back(bx, hc + 26);
    return l;
}

QFont CSkinFrame::CaptionFont() {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);  // a 15-pixel cell
    font.setWeight(QFont::Black);
    font.setItalic(false);
    font.setUnderline(false);
    // Letters 12 pixels wide on average: stretched from the face's own width.
    const int natural = std::max(1, QFontMetrics(font).averageCharWidth());
    font.setStretch(std::clamp(12 * 100 / natural, 1, 4000));
    return font;
}

void CSkinFrame::Paint(QPainter& painter, const QSize& window, const QSize& client, const QString& caption,
                       int captionX) {
    const SkinFrameLayout l = Layout(window, client, captionX);
    painter.save();
    painter.setClipRect(QRect(QPoint(0, 0), window));

    const QPixmap leftEnd = LoadBitmapResource(kLeftEndBitmap);
    const QPixmap slice = LoadBitmapResource(kSliceBitmap);
    const QPixmap rightEnd = LoadBitmapResource(kRightEndBitmap);
    const QPixmap closeBox = LoadBitmapResource(kCloseBoxBitmap);
    const QPixmap tile = LoadBitmapResource(kBorderBitmap);

    painter.drawPixmap(l.leftEnd, leftEnd);
    for (int x : l.middleSlices) painter.drawPixmap(x, l.leftEnd.y(), slice);
    painter.drawPixmap(l.rightEnd, rightEnd);
    painter.drawPixmap(l.closeBox, closeBox);

    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setFont(CaptionFont());
    painter.setPen(QColor::fromRgb(kCaptionColour));
    const QFontMetrics metrics(painter.font());
    painter.drawText(QRect(l.captionText, QSize(metrics.horizontalAdvance(caption) + 2, metrics.height())),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);

    for (const QPoint& p : l.leftBorder) painter.drawPixmap(p, tile);
    for (const QPoint& p : l.rightBorder) painter.drawPixmap(p, tile);
    for (const QPoint& p : l.bottomBorder) painter.drawPixmap(p, tile);
    painter.restore();
}

// ---------------------------------------------------------------------------------------------------

CSkinDialog::CSkinDialog(const QString& caption, int captionX, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_captionText(caption), m_captionX(captionX) {}

CSkinDialog::~CSkinDialog() = default;

void CSkinDialog::setVisible(bool visible) {
    if (visible && !m_dressed) {
        m_dressed = true;
        DressForFirstOpening();
    }
    QDialog::setVisible(visible);
}

void CSkinDialog::SetClientSize(const QSize& client) {
    m_client = client;
    setFixedSize(QSizeF(UnscaledSize() * m_scale).toSize());
    desktop::CWorkAreaFit::Attach(this, UnscaledSize(), [this](double scale) { ApplyScale(scale); });
}

QSize CSkinDialog::UnscaledSize() const {
    return m_client + CSkinFrame::kFrameExtra;
}

void CSkinDialog::ApplyScale(double scale) {
    m_scale = scale;
    setFixedSize(QSizeF(UnscaledSize() * scale).toSize());
    for (const auto& [control, units] : m_placed)
        if (control) control->setGeometry(DialogUnits(units, scale).translated(ClientRect().topLeft()));
    LayOutClient(scale);
    update();
}

void CSkinDialog::PlaceInClient(QWidget& control, const QRect& units) {
    m_placed.emplace_back(&control, units);
    control.setGeometry(DialogUnits(units, m_scale).translated(ClientRect().topLeft()));
}

QRect CSkinDialog::ClientRect() const {
    if (m_scale == 1.0) return QRect(CSkinFrame::kClientOrigin, m_client);
    const QPointF origin = QPointF(CSkinFrame::kClientOrigin) * m_scale;
    return QRectF(origin, QSizeF(m_client) * m_scale).toRect();
}

QPoint CSkinDialog::Unscaled(const QPointF& at) const {
    return (at / m_scale).toPoint();
}

void CSkinDialog::DrawSkinFrame(QPainter& painter) {
    if (!testAttribute(Qt::WA_WState_Created)) return;
    painter.save();
    // The frame's pieces keep their pixels, drawn at the window's scale.
    painter.scale(m_scale, m_scale);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, m_scale != 1.0);
    CSkinFrame::Paint(painter, UnscaledSize(), m_client, m_captionText, m_captionX);
    painter.restore();
}

void CSkinDialog::PaintClient(QPainter& painter) {
    painter.fillRect(rect(), palette().window());
}

void CSkinDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintClient(painter);
    DrawSkinFrame(painter);
}

void CSkinDialog::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QDialog::mousePressEvent(event);
    const SkinFrameLayout l = CSkinFrame::Layout(UnscaledSize(), m_client, m_captionX);
    const QPoint at = Unscaled(event->position());
    m_crossPressed = l.closeCross.contains(at);
    if (m_crossPressed) {
        event->accept();
        return;
    }
    if (l.captionBar.contains(at)) {
        event->accept();
        // A move once the pointer has gone some way with the button held: a click is no drag.
        m_movePending = true;
        m_pressedAt = event->globalPosition().toPoint();
        m_pressedIn = event->position();
        m_pressedByTouch =
            event->device() && event->device()->type() == QInputDevice::DeviceType::TouchScreen;
        m_dragOffset = m_pressedAt - frameGeometry().topLeft();
        return;
    }
    QDialog::mousePressEvent(event);
}

void CSkinDialog::mouseMoveEvent(QMouseEvent* event) {
    if (m_movePending && (event->buttons() & Qt::LeftButton)) {
        event->accept();
        if ((event->globalPosition().toPoint() - m_pressedAt).manhattanLength() <
            QApplication::startDragDistance())
            return;
        m_movePending = false;
        // The window manager moves the window where it can, from the point pressed; elsewhere, and
        // when the button is up already (a quick drag, its moves and release taken in at once), the
        // drag is followed here, by the events still to come. It is asked while the button is held:
        // asked at the press, the release of a quick click may come before the manager has taken the
        // pointer, and xfwm4 then goes on moving the window with the pointer, the keyboard held too,
        // until the next click.
        if (windowHandle() && desktop::StartWindowMove(*windowHandle(), m_pressedIn, m_pressedByTouch))
            return;
        m_dragging = true;
    }
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - m_dragOffset);
        event->accept();
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void CSkinDialog::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        if (m_movePending) {
            m_movePending = false;
            event->accept();
            return;
        }
        if (m_dragging) {
            m_dragging = false;
            event->accept();
            return;
        }
        // A click on the cross, pressed and released over it, closes the window. (A drag's release
        // may come here too, where the manager took the pointer too late: the window stays.)
        const SkinFrameLayout l = CSkinFrame::Layout(UnscaledSize(), m_client, m_captionX);
        if (std::exchange(m_crossPressed, false) && l.closeCross.contains(Unscaled(event->position()))) {
            event->accept();
            close();
            return;
        }
    }
    QDialog::mouseReleaseEvent(event);
}

// The frame is painted again whenever the window becomes active or inactive or moves.
void CSkinDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowStateChange) update();
    QDialog::changeEvent(event);
}

void CSkinDialog::moveEvent(QMoveEvent* event) {
    update();
    QDialog::moveEvent(event);
}
